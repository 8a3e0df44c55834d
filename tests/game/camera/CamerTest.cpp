/*
 * Drives a complete camera rig through its views and checks what each switch changes: the follow
 * target, whether the follower runs, the parents of the camera and its anchor, and bump avoidance.
 * Views change through the cycling button, direct selection or a key. The later tests turn the
 * view with a simulated finger drag and read the yaw back, covering the driver view's stops and
 * the spring back elsewhere. Every test runs at least one frame before it acts on the rig.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/game/camera/CameraFixture.h"

namespace game::testing {
namespace {

using CamerTest = RigScene;

TEST_F(CamerTest, StartsInTheChaseViewWithTheCloseAnchorOnTheSearchAnchor) {
  tw.frames(1);
  EXPECT_EQ(rig->Target.get(), camSol);
  EXPECT_TRUE(follow().enabled());
  EXPECT_FLOAT_EQ(follow().distance, Camer::kChaseDistance);
  EXPECT_FLOAT_EQ(follow().height, Camer::kChaseHeight);
  EXPECT_EQ(follow().target.get(), follower);
  EXPECT_LT(th::Vector3::distance(camHead->transform().position(), camSearch->transform().position()), 1e-5f);
  ASSERT_NE(rig->cover(), nullptr);
  ASSERT_TRUE(rig->headyedek);
  EXPECT_EQ(rig->headyedek->transform().parent(), &truck->transform());
  // The spare eye hangs on the truck rather than on the driver, kSpareEyeDrop below the driver's
  // own eye.
  EXPECT_NEAR(rig->headyedek->transform().position().y, driverHead->transform().position().y - Camer::kSpareEyeDrop, 1e-5f);
}

TEST_F(CamerTest, ButtonCyclesChaseCloseDriverChase) {
  tw.frames(2);
  rig->CamChanger();
  EXPECT_EQ(rig->Target.get(), camHead);
  EXPECT_EQ(rig->lastState, Camer::kClose);
  EXPECT_FLOAT_EQ(follow().distance, Camer::kNearDistance);
  EXPECT_FALSE(rig->cover()->work);

  rig->CamChanger();
  EXPECT_EQ(rig->Target.get(), nullptr);
  EXPECT_EQ(rig->lastState, Camer::kDriver);
  EXPECT_FALSE(follow().enabled());
  // In the driver view the follower is off, so the camera is carried by its parents: it hangs on
  // the rotator while CamObj hangs on the driver's head.
  EXPECT_EQ(camera->transform().parent(), &rotator->transform());
  EXPECT_EQ(camObj->transform().parent(), &driverHead->transform());
  EXPECT_EQ(camObj->transform().localPosition(), th::Vector3::zero());

  rig->CamChanger();
  EXPECT_EQ(rig->Target.get(), camSol);
  EXPECT_EQ(rig->lastState, Camer::kChase);
  EXPECT_TRUE(follow().enabled());
  // Returning to chase has to undo the driver view's parenting. A camera still under the rotator
  // would be moved by its parent as well as by the follower.
  EXPECT_EQ(camera->transform().parent(), nullptr);
  EXPECT_EQ(camObj->transform().parent(), &truck->transform());
  EXPECT_TRUE(rig->cover()->work);
  EXPECT_EQ(tw.host().count("ADShowNative"), 3);
}

TEST_F(CamerTest, ButtonIsInertInTheSearchViewButStillSwitchesBumpAvoidanceOff) {
  tw.frames(2);
  rig->CamChanger();
  rig->ActiveSelector(Camer::kSearch);
  EXPECT_EQ(rig->lastState, Camer::kClose);
  // The close view has already switched this off, so it is set by hand to show that the second
  // press clears it.
  rig->cover()->work = true;

  rig->CamChanger();
  EXPECT_EQ(rig->Target.get(), camSearch);
  EXPECT_TRUE(follow().enabled());
  EXPECT_FALSE(rig->cover()->work);
  // The total covers both presses and the direct selection between them.
  EXPECT_EQ(tw.host().count("ADShowNative"), 2);
}

TEST_F(CamerTest, DriverViewFallsBackToTheSpareEyeWhenTheHeadIsHidden) {
  tw.frames(1);
  driverHead->setActive(false);
  rig->ActiveSelector(Camer::kDriver);
  EXPECT_EQ(camObj->transform().parent(), &rig->headyedek->transform());
}

TEST_F(CamerTest, KeyXSelectsTheDriverView) {
  tw.frames(1);
  // The key is queued here and takes effect in the frame run next.
  input().injectKeyDown("x");
  tw.frames(1);
  EXPECT_EQ(rig->lastState, Camer::kDriver);
  EXPECT_EQ(rig->Target.get(), nullptr);
}

TEST_F(CamerTest, AnchorGlidesToTheViewAnchorAndThenSitsOnIt) {
  tw.frames(1);
  const th::Vector3 start = camObj->transform().position();
  tw.frames(1);
  const float firstStep = th::Vector3::distance(start, camObj->transform().position());
  EXPECT_GT(firstStep, 0);
  EXPECT_LT(firstStep, th::Vector3::distance(start, camSol->transform().position()));
  tw.gameSeconds(3);
  // Exact equality is intended: the glide must finish on the anchor, not merely get ever closer to
  // it.
  EXPECT_EQ(camObj->transform().position(), camSol->transform().position());
}

/// Drags by `pixelsPerFrame` (positive turns the view right, as the finger moves left) for `frames`
/// frames of `dt` seconds.
void drag(RigScene& s, float pixelsPerFrame, int frames, float dt = th::testing::TestWorld::kFrame) {
  // The press gets a frame of its own before counting starts, so the first move is measured from a
  // settled finger position.
  float x = 1000;
  s.input().injectPointerDown(0, {x, 300});
  s.tw.frames(1, dt);
  s.rig->StartCounting();
  for (int i = 0; i < frames; ++i) {
    x -= pixelsPerFrame;
    s.input().injectPointerMove(0, {x, 300});
    s.tw.frames(1, dt);
  }
  s.rig->StopCount();
  s.input().injectPointerUp(0, {x, 300});
}

TEST_F(CamerTest, DriverViewDragStopsAt35DegreesEitherSide) {
  tw.frames(1);
  rig->ActiveSelector(Camer::kDriver);
  const float degreesPerFrame = 1;
  // A pixel turns the view by 1/60 degree, so one degree a frame is 1 / kFrame pixels.
  const float pixels = degreesPerFrame / th::testing::TestWorld::kFrame;
  drag(*this, pixels, 90);
  EXPECT_NEAR(yaw(), 35, 1e-3f);
  // From +35 to -35 is 70 degrees, so 180 frames of one degree run well into the other stop. Yaw
  // reads 0 to 360, which makes -35 come out as 325.
  drag(*this, -pixels, 180);
  EXPECT_NEAR(yaw(), 325, 1e-3f);
}

TEST_F(CamerTest, DriverViewClampLetsOneLongTurnThrough) {
  tw.frames(1);
  rig->ActiveSelector(Camer::kDriver);
  // All 50 degrees arrive in one frame, and the view stays at 50, beyond the stop that holds
  // one-degree steps at 35.
  drag(*this, 50 / th::testing::TestWorld::kFrame, 1);
  EXPECT_NEAR(yaw(), 50, 1e-3f);
}

TEST_F(CamerTest, TheSameFingerPathTurnsTheViewAsFarAtEveryFrameRate) {
  tw.frames(1);
  // 600 pixels over half a second: 10 degrees, however many frames carry it.
  for (float fps : {60.0f, 15.0f, 30.0f, 144.0f}) {
    rotator->transform().setLocalRotation(th::Quaternion::identity());
    // The division truncates: 15 fps gives 7 frames, each carrying 600 / 7 pixels, so the path is
    // still 600 pixels long.
    const int frames = static_cast<int>(fps / 2);
    drag(*this, 600.0f / static_cast<float>(frames), frames, 1.0f / fps);
    EXPECT_NEAR(yaw(), 10, 1e-2f) << fps << " fps";
  }
}

TEST_F(CamerTest, OtherViewsTurnFreelyAndSpringBackTheShortWayThrough360) {
  tw.frames(1);
  drag(*this, 2 / th::testing::TestWorld::kFrame, 100);
  EXPECT_NEAR(yaw(), 200, 1e-2f);
  tw.gameSeconds(Camer::kSpringBackDelay);
  EXPECT_NEAR(yaw(), 200, 1e-2f);
  tw.gameSeconds(1);
  // From 200 the short way home is 160 degrees up through 360, not 200 down, so the yaw first
  // grows.
  EXPECT_NEAR(yaw(), 200 + Camer::kSpringBackSpeed, 1.0f);
  tw.gameSeconds(3.5);
  EXPECT_EQ(yaw(), 0);
}

TEST_F(CamerTest, SmallTurnSpringsBackThroughZero) {
  tw.frames(1);
  drag(*this, 1 / th::testing::TestWorld::kFrame, 20);
  tw.gameSeconds(Camer::kSpringBackDelay + 0.25);
  EXPECT_NEAR(yaw(), 20 - 0.25f * Camer::kSpringBackSpeed, 1.0f);
  tw.gameSeconds(0.5);
  EXPECT_EQ(yaw(), 0);
}

}  // namespace
}  // namespace game::testing
