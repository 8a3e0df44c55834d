#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "game/story/Stage4TruckStop.h"
#include "game/story/Story.h"
#include "game/story/Tabela.h"
#include "game/story/tutorial_2.h"
#include "game/story/typeWriter.h"
#include "game/truck/Pulse.h"
#include "game/truck/TruckBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

/// Records every line started on "InfoText": game time, speaker label and id.
class LineRecorder : public th::Behaviour<LineRecorder> {
public:
  struct Line {
    double at;
    std::string speaker, id;
  };
  std::vector<Line> lines;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override {
    if (name != "LangThis") return false;
    lines.push_back({time().time, gameObject().getComponent<game::typeWriter>()->Name, arg.text()});
    return true;
  }
};

TEST(Stage4TruckStop, PlaysOncePerLoadWithItsLinesWaitsAndFinalChild) {
  th::testing::TestWorld tw;
  game::addStorySystems(*tw);
  tw->addSystem<th::PhysicsWorld>();
  th::GameObject& info = tw->createObject("InfoText");
  info.addComponent<game::typeWriter>();
  auto& recorder = info.addComponent<LineRecorder>();
  game::Truck truck = game::buildTruck(*tw);
  th::GameObject& zone = tw->createObject("Stop");
  auto& volume = zone.addComponent<th::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {20, 10, 20};
  auto& stop = zone.addComponent<game::Stage4TruckStop>();
  th::GameObject& next = tw->createObject("Finish", &zone.transform());
  next.setActive(false);
  tw.gameSeconds(0.1);
  ASSERT_TRUE(stop.once);
  const double start = tw->time().time;
  EXPECT_FALSE(truck.controller->canControl);
  EXPECT_FALSE(truck.controller->engineRunning);
  tw.gameSeconds(12.8);
  EXPECT_FALSE(next.activeSelf());
  tw.gameSeconds(0.4);
  EXPECT_TRUE(next.activeSelf());
  const std::vector<std::pair<std::string, std::string>> expected{
      {"Yaven: ", "t28"}, {"Dalko: ", "t29"}, {"Yaven: ", "t30"}, {"Dalko: ", "t31"}, {"Yaven: ", "t32"}};
  ASSERT_EQ(recorder.lines.size(), expected.size());
  const double due[] = {1, 3, 5, 7, 9};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recorder.lines[i].speaker, expected[i].first);
    EXPECT_EQ(recorder.lines[i].id, expected[i].second);
    EXPECT_NEAR(recorder.lines[i].at - start, due[i], 0.1);
  }
  // Leaving and coming back plays nothing more.
  truck.body->setPose({0, 0, 100}, th::Quaternion::identity());
  tw.gameSeconds(0.2);
  truck.body->setPose({0, 0, 0}, th::Quaternion::identity());
  tw.gameSeconds(0.5);
  EXPECT_EQ(recorder.lines.size(), expected.size());
}

TEST(tutorial_2, UnlocksPulsesHintsAndWritesLevel2WhenTheLeverIsPulled) {
  th::testing::TestWorld tw;
  tw->addSystem<th::PhysicsWorld>();
  th::GameObject& gas = tw->createObject("Gas");
  auto& button = tw->createObject("WinchButton").addComponent<th::Button>();
  auto& lever = tw->createObject("WinchLever").addComponent<th::Slider>();
  auto& hook = tw->createObject("Hook").addComponent<game::Hooker>();
  hook.setEnabled(false);  // no cable in this scene: the flag is set by hand
  th::GameObject& start = tw->createObject("HintStart");
  th::GameObject& targetParent = tw->createObject("Panel");
  th::GameObject& target = tw->createObject("HintTarget", &targetParent.transform());
  th::GameObject& hintTemplate = tw->createObject("Hint");
  hintTemplate.setActive(false);
  th::GameObject& zone = tw->createObject("Tutorial");
  auto& volume = zone.addComponent<th::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {10, 10, 10};
  volume.center = {0, 0, 100};
  th::GameObject& panel = tw->createObject("HookShow");
  panel.setActive(false);
  auto& tutorial = zone.addComponent<game::tutorial_2>();
  tutorial.wrenchb = button;
  tutorial.wrenchs = lever;
  tutorial.hook = hook;
  tutorial.HookObj = th::Template(hintTemplate);
  tutorial.objStart = start;
  tutorial.objTarget = target;
  tutorial.hookShow = panel;
  tutorial.awake();
  game::Truck truck = game::buildTruck(*tw);
  tw.frames(3);
  EXPECT_FALSE(button.interactable());
  EXPECT_FALSE(lever.interactable());
  EXPECT_EQ(button.gameObject().getComponent<game::buttondikkat>(), nullptr);

  volume.center = {0, 0, 0};
  volume.refresh();
  tw.frames(3);
  EXPECT_TRUE(tutorial.once);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(button.interactable());
  EXPECT_TRUE(lever.interactable());
  EXPECT_NE(button.gameObject().getComponent<game::buttondikkat>(), nullptr);

  hook.Connected = true;
  tw.frames(2);
  EXPECT_EQ(button.gameObject().getComponent<game::buttondikkat>(), nullptr);
  EXPECT_FALSE(panel.activeSelf());
  ASSERT_TRUE(tutorial.hooker);
  th::GameObject* hint = tutorial.hooker.get();
  EXPECT_EQ(hint->transform().parent(), &targetParent.transform());
  // Unhooked and hooked again: the pulse comes back, the hint stays the one made first.
  hook.Connected = false;
  tw.frames(2);
  EXPECT_NE(button.gameObject().getComponent<game::buttondikkat>(), nullptr);
  hook.Connected = true;
  tw.frames(2);
  EXPECT_EQ(tutorial.hooker.get(), hint);

  th::Ref<th::GameObject> zoneRef = zone;
  auto& prefs = tw->system<th::Prefs>();
  prefs.setInt("Level2", 4);
  lever.setValue(1);
  tw.frames(2);
  EXPECT_EQ(prefs.getInt("Level2", -1), 0);
  EXPECT_NE(gas.getComponent<game::buttondikkat>(), nullptr);
  EXPECT_FALSE(zoneRef);
}

TEST(Tabela, ATwoPointPathIsOneSegmentAndTravellersLeaveNearItsEnd) {
  th::testing::TestWorld tw;
  th::GameObject& sign = tw->createObject("Sign");
  auto& path = sign.addComponent<game::Tabela>();
  th::GameObject& a = tw->createObject("A");
  th::GameObject& b = tw->createObject("B");
  a.transform().setPosition({0, 0, 0});
  b.transform().setPosition({10, 0, 0});
  path.Path = {a, b};
  // With mirrored ends, the single segment between two points is the straight line, evenly paced.
  EXPECT_NEAR(path.pathPoint(0.5f).x, 5, 1e-4f);
  EXPECT_NEAR(path.pathPoint(0.25f).x, 2.5f, 1e-4f);
  th::GameObject& traveller = tw->createObject("Car");
  path.TabelaObjer = th::Template(traveller);
  path.work = true;
  tw.frames(1);
  auto cars = tw->findObjectsOfType<game::TabelaObj>();
  ASSERT_EQ(cars.size(), 1u);
  th::Ref<game::TabelaObj> car = cars[0];
  EXPECT_FALSE(path.work);
  EXPECT_FLOAT_EQ(path.timer, 2);
  tw.gameSeconds(2.5);
  ASSERT_TRUE(car);
  EXPECT_NEAR(car->transform().position().x, 10 * car->percent, 1e-3f);
  EXPECT_GT(car->transform().forward().x, 0.99f);
  tw.gameSeconds(2.5);
  EXPECT_FALSE(car);
}

}  // namespace
