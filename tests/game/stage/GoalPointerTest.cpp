/*
 * Sets finish zones around a truck and camera at the origin and checks the readout on the HUD: the
 * arrow's turn, the distance text and the flag. GoalScene wires the pointer to its three boxes,
 * finishAt() adds a goal, and the frames run afterwards let the pointer find it and update the
 * boxes.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "game/stage/GoalPointer.h"
#include "game/stage/StageZones.h"
#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

/// A truck and a camera at the origin looking along +Z, and the HUD's goal readout on a canvas.
struct GoalScene {
  GoalScene() {
    tw->createObject("Truck").setTag("Player");
    th::GameObject& eye = tw->createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<th::Camera>();
    th::GameObject& canvas = tw->createObject("Canvas");
    canvas.addComponent<th::RectBox>();
    canvas.addComponent<th::Canvas>();
    auto box = [&](const char* name) -> th::RectBox& {
      return tw->createObject(name, &canvas.transform()).addComponent<th::RectBox>();
    };
    pointer = &canvas.addComponent<GoalPointer>();
    pointer->Arrow = th::Ref<th::RectBox>(box("Arrow"));
    th::RectBox& label = box("Distance");
    pointer->Distance = th::Ref<th::Text>(label.gameObject().addComponent<th::Text>());
    flag = &box("Flag");
    pointer->Flag = th::Ref<th::RectBox>(*flag);
  }
  th::GameObject& finishAt(th::Vector3 at) {
    th::GameObject& zone = tw->createObject("FinishZone");
    zone.transform().setPosition(at);
    zone.addComponent<LevelFinisher>();
    return zone;
  }
  // The z angle grows counter-clockwise and is given from 0 to 360, so a turn of 45 degrees to the
  // right reads as 315.
  float arrowTurn() const { return pointer->Arrow->transform().localEulerAngles().z; }

  th::testing::TestWorld tw;
  GoalPointer* pointer = nullptr;
  th::RectBox* flag = nullptr;
};

TEST(GoalPointer, PointsAtTheNearestFinishWithItsDistanceAndFlagsItWhenInFront) {
  GoalScene s;
  // The farther finish is created first, so taking the first one found would fail. It is about 85
  // units away; the second is at the root of 30² + 30², about 42.4, which is shown as "42 m".
  s.finishAt({60, 0, 60});
  s.finishAt({30, 0, 30});
  s.tw.frames(2);
  ASSERT_TRUE(s.pointer->Goal);
  EXPECT_EQ(s.pointer->Distance->text, "42 m");
  EXPECT_NEAR(s.arrowTurn(), 315, 0.5f) << "the finish lies 45 degrees to the right";
  EXPECT_TRUE(s.flag->gameObject().activeSelf());
  EXPECT_GT(s.pointer->flagPosition().x, 0);
}

TEST(GoalPointer, TurnsTheArrowRoundAndHidesTheFlagForAFinishBehind) {
  GoalScene s;
  s.finishAt({0, 0, -50});
  s.tw.frames(2);
  EXPECT_NEAR(s.arrowTurn(), 180, 0.5f);
  EXPECT_FALSE(s.flag->gameObject().activeSelf());
  EXPECT_EQ(s.pointer->Distance->text, "50 m");
}

TEST(GoalPointer, ShowsNothingWithoutAFinishAndFindsOneThatAppearsLater) {
  GoalScene s;
  s.tw.frames(2);
  EXPECT_FALSE(s.pointer->Arrow->gameObject().activeSelf());
  // A negative distance means that there is no goal.
  EXPECT_LT(s.pointer->distance(), 0);
  s.finishAt({0, 0, 20});
  // The pointer looks for finishes only at intervals, so two of them are allowed for the new one
  // to be noticed.
  s.tw.gameSeconds(GoalPointer::kRescanSeconds * 2);
  EXPECT_TRUE(s.pointer->Arrow->gameObject().activeSelf());
  EXPECT_EQ(s.pointer->Distance->text, "20 m");
}

}  // namespace
}  // namespace game::testing
