/*
 * Runs the scripted stage events against a real truck and physics: breakdowns, a crash, two
 * tutorials and a roadside traffic path. Most tests build a StoryScene, whose trigger zone waits
 * far from the truck; enter() moves the zone onto the truck and returns the start time, from which
 * later moments are measured. A recorder on the dialogue object notes the lines sent to it, while
 * the tests check the truck, hints and controls directly. Leaving and re-entering the zone then
 * shows that an event does not play twice. The traffic path tests need no physics and use a plain
 * world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Templates.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/story/Story.h"
#include "game/story/events/Stage16TruckStop.h"
#include "game/story/events/Stage4TruckStop.h"
#include "game/story/events/Tabela.h"
#include "game/story/events/l2s6zilboz.h"
#include "game/story/events/tutorial_2.h"
#include "game/story/events/tutroail_1.h"
#include "game/story/typeWriter.h"
#include "game/truck/Pulse.h"
#include "game/truck/TRK_WheelCollider.h"
#include "game/truck/TruckBuilder.h"
#include "game/truck/WheelSelector.h"
#include "tests/support/TestWorld.h"

namespace {

using th::Vector3;
using Lines = std::vector<std::pair<std::string, std::string>>;

/// Records every line started on "InfoText": game time, speaker label and id.
class LineRecorder : public th::Behaviour<LineRecorder> {
public:
  struct Line {
    double at;
    std::string speaker, id;
  };
  std::vector<Line> lines;
  // The speaker is read from the typewriter when the message arrives, so an event must set it
  // before sending the id. Other messages are refused by returning false.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override {
    if (name != "LangThis") return false;
    lines.push_back({time().time, gameObject().getComponent<game::typeWriter>()->Name, arg.text()});
    return true;
  }
};

/// A stage with the dialogue box, the truck at the origin and a trigger zone that starts away
/// from it; components added in `build` are awakened with their fields set.
struct StoryScene {
  explicit StoryScene(bool extraAxle = false) {
    // The dialogue systems and the smoke template must exist before an event starts. The
    // template's builder is empty, because the tests need just an object to find.
    game::addStorySystems(*tw);
    tw->system<th::Templates>().add("Test/Smoke", [](th::World&, th::GameObject&) {});
    th::GameObject& info = tw->createObject("InfoText");
    info.addComponent<game::typeWriter>();
    recorder = &info.addComponent<LineRecorder>();
    game::TruckDef def;
    def.extraRearAxle = extraAxle;
    truck = game::buildTruck(*tw, def);
  }
  th::GameObject& zone(const std::function<void(th::GameObject&)>& build) {
    // Keeps the new components asleep until the zone is complete, including the child and whatever
    // `build` adds.
    th::World::CreationBatch batch(*tw);
    th::GameObject& z = tw->createObject("Zone");
    volume = &z.addComponent<th::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {10, 10, 10};
    // With an edge of 10 the zone reaches from 95 to 105 along z, well away from the truck at the
    // origin.
    volume->center = kAway;
    // The inactive child stands for the next step of the story; an event shows that it is over by
    // activating it.
    next = &tw->createObject("Next step", &z.transform());
    next->setActive(false);
    build(z);
    return z;
  }
  /// Moves the zone onto the truck and runs frames until `entered`; returns the game time then.
  double enter(const std::function<bool()>& entered) {
    volume->center = Vector3::zero();
    volume->refresh();
    // Gives physics up to 30 frames to report the contact and stops at the first one in which
    // `entered` holds, so the returned time is close to the real start.
    for (int i = 0; i < 30 && !entered(); ++i) tw.frames(1);
    EXPECT_TRUE(entered());
    return tw->time().time;
  }
  // Spends 0.3 s outside so that the exit is noticed, then 0.5 s inside, which gives an event that
  // could restart the time to do so.
  void leaveAndComeBack() {
    volume->center = kAway;
    volume->refresh();
    tw.gameSeconds(0.3);
    volume->center = Vector3::zero();
    volume->refresh();
    tw.gameSeconds(0.5);
  }
  // Turns a moment on the game clock into the wait that is left, so small overshoots of earlier
  // waits do not add up.
  void runUntil(double at) { tw.gameSeconds(at - tw->time().time); }
  // `due` holds seconds after `start`, one for each expected line. The size check is fatal because
  // the loop indexes the recorded lines by the expected count.
  void expectLines(const Lines& expected, const std::vector<double>& due, double start) const {
    ASSERT_EQ(recorder->lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].second);
      EXPECT_EQ(recorder->lines[i].speaker, expected[i].first);
      EXPECT_EQ(recorder->lines[i].id, expected[i].second);
      EXPECT_NEAR(recorder->lines[i].at - start, due[i], 0.05);
    }
  }

  static constexpr Vector3 kAway{0, 0, 100};
  th::testing::TestWorld tw{{.physics = true}};
  LineRecorder* recorder = nullptr;
  game::Truck truck;
  th::BoxCollider* volume = nullptr;
  th::GameObject* next = nullptr;
};

TEST(TruckStopBreakdown, PlaysOncePerLoadWithItsSmokeLinesWaitsAndFinalChild) {
  struct Case {
    // `add` puts the event on the zone and returns the address of its `once` flag, which lets one
    // loop watch two unrelated types.
    const char* name;
    std::function<const bool*(th::GameObject&)> add;
    Lines lines;
  };
  const Case cases[] = {
      {"Stage4TruckStop",
       [](th::GameObject& z) {
         auto& c = z.addComponent<game::Stage4TruckStop>();
         c.smoke = "Test/Smoke";
         return &c.once;
       },
       {{"Yaven: ", "t28"}, {"Dalko: ", "t29"}, {"Yaven: ", "t30"}, {"Dalko: ", "t31"}, {"Yaven: ", "t32"}}},
      {"Stage16TruckStop",
       [](th::GameObject& z) {
         auto& c = z.addComponent<game::Stage16TruckStop>();
         c.uralsmoke = "Test/Smoke";
         return &c.once;
       },
       {{"Yaven: ", "t80"}, {"Dalko: ", "t81"}, {"Yaven: ", "t82"}, {"Dalko: ", "t83"}, {"Yaven: ", "t84"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so lines and truck state do not carry over.
    StoryScene s;
    const bool* once = nullptr;
    s.zone([&](th::GameObject& z) { once = c.add(z); });
    // With the zone still away nothing may start, and the truck must still obey the player.
    s.tw.frames(3);
    ASSERT_FALSE(*once);
    EXPECT_TRUE(s.truck.controller->canControl);
    const double start = s.enter([&] { return *once; });
    EXPECT_FALSE(s.truck.controller->canControl);
    EXPECT_FALSE(s.truck.controller->engineRunning);
    th::GameObject* smoke = s.tw->find("Truck/Smoke(Clone)");
    ASSERT_NE(smoke, nullptr);
    // The smoke is a child of the truck with no offset, so it moves along with it.
    EXPECT_NEAR(smoke->transform().localPosition().magnitude(), 0, 1e-4f);

    // Checks 0.1 s before and after second 13: the child must wait out the 4 s that follow the
    // last line at second 9.
    s.runUntil(start + 12.9);
    EXPECT_FALSE(s.next->activeSelf());
    s.runUntil(start + 13.1);
    EXPECT_TRUE(s.next->activeSelf());
    s.expectLines(c.lines, {1, 3, 5, 7, 9}, start);
    EXPECT_FALSE(s.truck.controller->canControl);  // only the next step lets the game go on

    s.leaveAndComeBack();
    EXPECT_EQ(s.recorder->lines.size(), c.lines.size());
  }
}

TEST(l2s6zilboz, OnlyTheTruckItselfSetsOffTheCrashWhichPlaysOnceInItsOrder) {
  // The extra axle gives six wheels, so the test can tell the kept front pair from two pairs
  // behind it.
  StoryScene s(/*extraAxle=*/true);
  game::l2s6zilboz* crash = nullptr;
  th::AudioSource* sound = nullptr;
  s.zone([&](th::GameObject& z) {
    sound = &z.addComponent<th::AudioSource>();
    crash = &z.addComponent<game::l2s6zilboz>();
    // Three seconds of silent mono sound: 44100 samples a second times 3.
    crash->crashSound = std::make_shared<th::AudioClip>("Crash", std::vector<int16_t>(44100 * 3), 1, 44100);
  });
  ASSERT_EQ(crash->carc.get(), s.truck.controller);
  // Something else tagged "Player" in the zone sets nothing off: the truck is known by its object.
  th::GameObject& other = s.tw->createObject("Other");
  other.setTag("Player");
  // Places the other object in the middle of the waiting zone; without gravity it stays there for
  // the five frames.
  other.transform().setPosition(StoryScene::kAway);
  other.addComponent<th::Rigidbody>().useGravity = false;
  other.addComponent<th::BoxCollider>();
  s.tw.frames(5);
  EXPECT_FALSE(crash->once);
  // Moved out of the way before the zone is brought to the truck, so the contact that follows
  // comes from the truck alone.
  other.transform().setPosition({0, 0, -200});

  auto& c = *s.truck.controller;
  const double start = s.enter([&] { return crash->once; });
  EXPECT_EQ(sound->oneShotCount(), 1u);
  ASSERT_EQ(s.truck.wheels.size(), 6u);
  for (size_t i = 0; i < s.truck.wheels.size(); ++i) {
    SCOPED_TRACE(i);
    const th::WheelCollider& w = *s.truck.wheels[i]->wheelCollider;
    // Wheels 0 and 1 are the front pair and keep their camber; wheels 2 to 5 are tilted to 20 and
    // made smaller.
    EXPECT_EQ(w.camber, i < 2 ? 0 : 20);  // front pair kept; the rear pair and the extra pair torn
    if (i >= 2) {
      EXPECT_LT(w.radius, 0.25f);
    }
  }
  // The engine loses its torque at once, but control is not yet taken away; that comes two seconds
  // later.
  EXPECT_EQ(c.def.engineTorque, 0);
  EXPECT_TRUE(c.canControl);

  // Each step is bracketed by checks 0.05 s either side or just after it: control ends at 2 s, the
  // body is frozen at 4 s, the line comes at 5 s and the next step at 9 s. Freezing must come
  // after the loss of control, so that the wreck can still roll in between.
  s.runUntil(start + 1.95);
  EXPECT_TRUE(c.canControl);
  s.runUntil(start + 2.05);
  EXPECT_FALSE(c.canControl);
  EXPECT_FALSE(s.truck.body->isKinematic);
  s.runUntil(start + 4.05);
  EXPECT_TRUE(s.truck.body->isKinematic);
  EXPECT_TRUE(s.recorder->lines.empty());
  s.runUntil(start + 8.95);
  EXPECT_FALSE(s.next->activeSelf());
  s.runUntil(start + 9.05);
  EXPECT_TRUE(s.next->activeSelf());
  s.expectLines({{"Yaven: ", "m29"}}, {5}, start);

  s.leaveAndComeBack();
  EXPECT_EQ(s.recorder->lines.size(), 1u);
  // An upper bound and not an exact count, because the three-second clip has run its length by
  // now.
  EXPECT_LE(sound->oneShotCount(), 1u);
}

/// Stands in for the sliding hint's own script: keeps the two end points it is told.
class HintRecorder : public th::Behaviour<HintRecorder> {
public:
  th::GameObject* from = nullptr;
  th::GameObject* to = nullptr;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override {
    if (name == "StartPoint")
      from = arg.object();
    else if (name == "TargetPoint")
      to = arg.object();
    else
      return false;
    return true;
  }
};

TEST(tutroail_1, GearHintFirstThenTheAcceleratorThenTheDriveSelectorInTheZone) {
  StoryScene s;
  // The template's builder attaches the recorder to each copy, so a hint can be found by type and
  // asked which end points it was given.
  s.tw->system<th::Templates>().add("Test/Hint", [](th::World&, th::GameObject& root) {
    root.addComponent<HintRecorder>();
  });
  th::GameObject& gas = s.tw->createObject("Gas");
  auto& gear = s.tw->createObject("Gear").addComponent<th::Slider>();
  // Whole positions from 0 to 3; the top one is used below as D.
  gear.setRange(0, 3);
  gear.setWholeNumbers(true);
  auto& winch = s.tw->createObject("Winch").addComponent<th::Slider>();
  auto& drive = s.tw->createObject("Drive").addComponent<th::Slider>();
  auto& winchButton = s.tw->createObject("WinchButton").addComponent<th::Button>();
  th::GameObject& shift = s.tw->createObject("TorqShift");
  auto& selector = shift.addComponent<game::WheelSelector>();
  th::GameObject& gearStart = s.tw->createObject("GearStart");
  // A position and a scale unlike those of the panel, so the checks on the hint can tell which of
  // the two it was taken from.
  gearStart.transform().setPosition({1, 2, 0});
  gearStart.transform().setLocalScale({2, 2, 2});
  th::GameObject& gearPanel = s.tw->createObject("GearPanel");
  th::GameObject& gearEnd = s.tw->createObject("GearEnd", &gearPanel.transform());
  th::GameObject& torqueStart = s.tw->createObject("TorqueStart");
  torqueStart.transform().setPosition({5, 0, 0});
  th::GameObject& torquePanel = s.tw->createObject("TorquePanel");
  th::GameObject& torqueTarget = s.tw->createObject("TorqueTarget", &torquePanel.transform());
  // Starts hidden, so its later visibility proves that the zone was entered and not merely that
  // the gear was shifted.
  th::GameObject& explanation = s.tw->createObject("Explanation");
  explanation.setActive(false);

  game::tutroail_1* tutorial = nullptr;
  s.zone([&](th::GameObject& z) {
    tutorial = &z.addComponent<game::tutroail_1>();
    tutorial->Gear = gear;
    tutorial->wrench = winch;
    tutorial->ceker = drive;
    tutorial->wrenchb = winchButton;
    tutorial->Handlegear = "Test/Hint";
    tutorial->HandleTorq = "Test/Hint";
    tutorial->GearStartPos = gearStart;
    tutorial->GearEndPos = gearEnd;
    tutorial->torqtutostart = torqueStart;
    tutorial->torqtutotarget = torqueTarget;
    tutorial->torqanlat = explanation;
  });
  // Searches again on each call, because hints are created and destroyed as the tutorial advances
  // and an older list would hold dead pointers.
  auto hints = [&] { return s.tw->findObjectsOfType<HintRecorder>(); };
  // Created: the winch and the drive selector locked, the gear hint sliding from start to end.
  EXPECT_FALSE(winch.interactable());
  EXPECT_FALSE(drive.interactable());
  EXPECT_FALSE(winchButton.interactable());
  EXPECT_TRUE(gear.interactable());
  ASSERT_EQ(hints().size(), 1u);
  HintRecorder* gearHint = hints()[0];
  EXPECT_EQ(tutorial->gho.get(), &gearHint->gameObject());
  EXPECT_EQ(gearHint->from, &gearStart);
  EXPECT_EQ(gearHint->to, &gearEnd);
  const th::Transform& gh = gearHint->transform();
  // The hint hangs under the panel that holds its end point, but keeps the world position of the
  // start point.
  EXPECT_EQ(gh.parent(), &gearPanel.transform());
  EXPECT_NEAR(Vector3::distance(gh.position(), {1, 2, 0}), 0, 1e-4f);
  EXPECT_NEAR(gh.lossyScale().x, 2, 1e-4f);  // scaled as a child of the start point
  s.tw.frames(3);
  EXPECT_TRUE(tutorial->gho);
  EXPECT_EQ(gas.getComponent<game::buttondikkat>(), nullptr);

  // The lever at D: the gear hint goes and the accelerator pulses; back from D brings nothing back.
  gear.setValue(3);
  s.tw.frames(2);
  EXPECT_FALSE(tutorial->gho);
  EXPECT_NE(gas.getComponent<game::buttondikkat>(), nullptr);
  EXPECT_TRUE(hints().empty());
  // The gear part is over once D has been reached: leaving D brings back no hint and does not
  // unlock the drive selector early.
  gear.setValue(1);
  s.tw.frames(2);
  EXPECT_TRUE(hints().empty());
  EXPECT_FALSE(drive.interactable());
  EXPECT_FALSE(explanation.activeSelf());

  // The truck in the zone: the drive selector explained, unlocked and hinted; the winch stays locked.
  s.enter([&] { return tutorial->once; });
  EXPECT_TRUE(explanation.activeSelf());
  // Tells the wheel selector that it is being used within the tutorial; it is set together with
  // the unlocking.
  EXPECT_TRUE(selector.Tutorial);
  EXPECT_TRUE(drive.interactable());
  EXPECT_FALSE(winch.interactable());
  EXPECT_FALSE(winchButton.interactable());
  ASSERT_EQ(hints().size(), 1u);
  HintRecorder* torqueHint = hints()[0];
  EXPECT_EQ(torqueHint->from, &torqueStart);
  EXPECT_EQ(torqueHint->to, &torqueTarget);
  EXPECT_EQ(torqueHint->transform().parent(), &torquePanel.transform());
  EXPECT_NEAR(Vector3::distance(torqueHint->transform().position(), {5, 0, 0}), 0, 1e-4f);
  // Neither the start point nor the panel is given a scale here, so this size comes from the
  // tutorial's own handling of the hint.
  EXPECT_NEAR(torqueHint->transform().lossyScale().x, 2.692329f, 1e-4f);
  s.leaveAndComeBack();
  // The count would rise to 2 if entering again started the second part anew.
  EXPECT_EQ(hints().size(), 1u);
}

TEST(tutorial_2, UnlocksPulsesHintsAndWritesLevel2WhenTheLeverIsPulled) {
  th::testing::TestWorld tw{{.physics = true}};
  th::GameObject& gas = tw->createObject("Gas");
  auto& button = tw->createObject("WinchButton").addComponent<th::Button>();
  auto& lever = tw->createObject("WinchLever").addComponent<th::Slider>();
  auto& hook = tw->createObject("Hook").addComponent<game::Hooker>();
  hook.setEnabled(false);  // no cable in this scene: the flag is set by hand
  th::GameObject& start = tw->createObject("HintStart");
  th::GameObject& targetParent = tw->createObject("Panel");
  th::GameObject& target = tw->createObject("HintTarget", &targetParent.transform());
  th::GameObject& hintTemplate = tw->createObject("Hint");
  // The object serves as a template and is switched off, so it does not itself appear in the
  // scene.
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
  // No batch is open here, so the component was added before its fields were filled; awake() is
  // called by hand once they are.
  tutorial.awake();
  game::Truck truck = game::buildTruck(*tw);
  tw.frames(3);
  EXPECT_FALSE(button.interactable());
  EXPECT_FALSE(lever.interactable());
  // The button must not pulse yet, while it is still locked and the truck is outside the zone.
  EXPECT_EQ(button.gameObject().getComponent<game::buttondikkat>(), nullptr);

  volume.center = {0, 0, 0};
  volume.refresh();
  tw.frames(3);
  EXPECT_TRUE(tutorial.once);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(button.interactable());
  EXPECT_TRUE(lever.interactable());
  EXPECT_NE(button.gameObject().getComponent<game::buttondikkat>(), nullptr);

  // Being hooked up ends the pulse and hides the panel, and the hint for the lever takes over.
  hook.Connected = true;
  tw.frames(2);
  EXPECT_EQ(button.gameObject().getComponent<game::buttondikkat>(), nullptr);
  EXPECT_FALSE(panel.activeSelf());
  // Fatal, because the hint is dereferenced in the next lines.
  ASSERT_TRUE(tutorial.hooker);
  th::GameObject* hint = tutorial.hooker.get();
  EXPECT_EQ(hint->transform().parent(), &targetParent.transform());
  // Unhooked and hooked again: the pulse comes back, the hint stays the one made first.
  hook.Connected = false;
  tw.frames(2);
  EXPECT_NE(button.gameObject().getComponent<game::buttondikkat>(), nullptr);
  hook.Connected = true;
  tw.frames(2);
  // The same address as before shows that hooking up again reuses the first hint and does not add
  // a copy.
  EXPECT_EQ(tutorial.hooker.get(), hint);

  // The reference becomes empty when the object is destroyed, which is how the last check can look
  // at the zone without touching freed memory.
  th::Ref<th::GameObject> zoneRef = zone;
  auto& prefs = tw->system<th::Prefs>();
  // Starts from 4 so that a 0 afterwards must have been written by the tutorial. The default of -1
  // in the lookup would expose a key that had been removed.
  prefs.setInt("Level2", 4);
  lever.setValue(1);
  tw.frames(2);
  EXPECT_EQ(prefs.getInt("Level2", -1), 0);
  EXPECT_NE(gas.getComponent<game::buttondikkat>(), nullptr);
  EXPECT_FALSE(zoneRef);
}

// Checks the curve by itself first and then sends one traveller along it, from its creation to its
// removal.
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
  // Mirroring the ends 0 and 10 gives helper points at -10 and 20; with the four evenly spaced, a
  // quarter of the way is exactly 2.5.
  EXPECT_NEAR(path.pathPoint(0.25f).x, 2.5f, 1e-4f);
  th::GameObject& traveller = tw->createObject("Car");
  path.TabelaObjer = th::Template(traveller);
  // Asks for traffic once. The next frame creates a traveller, clears the flag and sets the timer
  // to 2, so a single request gives a single car.
  path.work = true;
  tw.frames(1);
  auto cars = tw->findObjectsOfType<game::TabelaObj>();
  ASSERT_EQ(cars.size(), 1u);
  th::Ref<game::TabelaObj> car = cars[0];
  EXPECT_FALSE(path.work);
  EXPECT_FLOAT_EQ(path.timer, 2);
  tw.gameSeconds(2.5);
  ASSERT_TRUE(car);
  // The position must follow the car's own progress: at percent 0.5, for example, x is 5. The car
  // also faces along the path, which here is the x axis.
  EXPECT_NEAR(car->transform().position().x, 10 * car->percent, 1e-3f);
  EXPECT_GT(car->transform().forward().x, 0.99f);
  tw.gameSeconds(2.5);
  // After 5 s in all the car has come near enough to the end to be destroyed, which empties the
  // reference.
  EXPECT_FALSE(car);
}

TEST(Tabela, APathOfFewerThanTwoPointsIsLoggedAndSendsNoTraffic) {
  struct Case {
    const char* name;
    int points;
    bool loseOne;
  };
  // The last case starts with a valid path and loses a point later, so checking the length of the
  // list once at the start would not be enough.
  for (Case c : {Case{"no points", 0, false}, Case{"one point", 1, false}, Case{"a point destroyed", 2, true}}) {
    SCOPED_TRACE(c.name);
    th::testing::TestWorld tw;
    th::GameObject& sign = tw->createObject("Sign");
    auto& path = sign.addComponent<game::Tabela>();
    for (int i = 0; i < c.points; ++i) path.Path.emplace_back(tw->createObject("Point"));
    path.TabelaObjer = th::Template(tw->createObject("Car"));
    tw.frames(1);
    // Destroyed after a frame has run, which leaves an empty reference in a list that still has
    // two entries.
    if (c.loseOne) tw->destroy(*path.Path[1]);
    // The flag is set again before each frame, so there are 90 requests; one log line for all of
    // them shows that the fault is reported once and not per request.
    for (int i = 0; i < 90; ++i) {
      path.work = true;  // in view every frame
      tw.frames(1);
    }
    EXPECT_TRUE(tw->findObjectsOfType<game::TabelaObj>().empty());
    EXPECT_EQ(tw->log().count("fewer than 2 points"), 1);
  }
}

}  // namespace
