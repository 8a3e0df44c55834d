/*
 * Connects the winch to trees at measured distances and angles, then checks the limits, the pull,
 * the sound, the driver's hand and the on-screen captions. Connecting swaps the chosen tree for a
 * physics copy held in changer->BrandTree, and only after a delay does the winch count as
 * connected to it. From then on the power slider sets the pull and the motor pitch, until Release
 * puts cable, slider and hand back. Most checks need a frame after each change, because the
 * effects appear when the world updates.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/logging/WinchReadout.h"
#include "game/story/LangTable.h"
#include "tests/game/logging/LoggingFixture.h"

namespace game::testing {
namespace {

using WinchTest = LoggingScene;

// Both limits are inclusive: 3 m, 25 m and 75 degrees to either side hold, while 2.99 m, 25.01 m
// and 76 degrees let go. The check happens in the frame after connecting, so Tree is asserted
// first to prove the cable went on at all.
TEST_F(WinchTest, ReleasesOnlyStrictlyBeyondItsLengthAndAngleLimits) {
  struct Case {
    float metres;
    float degrees;
    bool staysConnected;
  };
  const Case cases[] = {
      {3.0f, 0, true},    {25.0f, 0, true},   {2.99f, 0, false}, {25.01f, 0, false},
      {10.0f, 75, true},  {10.0f, -75, true}, {10.0f, 76, false}, {10.0f, -76, false},
  };
  tw.frames(1);
  for (const Case& c : cases) {
    connectTo(treeAhead(c.metres, c.degrees));
    ASSERT_TRUE(winch->Tree) << c.metres << " m, " << c.degrees << " deg";
    tw.frames(1);
    EXPECT_EQ(winch->Connected, c.staysConnected) << c.metres << " m, " << c.degrees << " deg";
    // Each case clears up for the next. Tree is still read after Release, so Release has to leave
    // it set, and the frame lets the removal settle before another tree is placed.
    winch->Release();
    w.destroy(*winch->Tree);
    tw.frames(1);
  }
}

TEST_F(WinchTest, ConnectingReplacesTheTreeTurnsTheViewBackAndHoldsTheCrank) {
  tw.frames(1);
  th::GameObject& parent = w.createObject("Forest");
  // The parent is moved off the origin so that local and world positions differ; a copy placed by
  // the wrong one would land 4 units away.
  parent.transform().setPosition({0, 0, 4});
  th::GameObject& tree = treeAhead(8);
  tree.transform().setParent(&parent.transform());
  tree.transform().setLocalScale({1.5f, 2, 1.5f});
  tree.transform().setLocalEulerAngles({0, 30, 0});
  // Taken before connecting, because ConnectMe destroys the original tree.
  const th::Vector3 localPosition = tree.transform().localPosition();
  rig->ActiveSelector(Camer::kSearch);
  finder->Searching = true;

  winch->ConnectMe(tree);
  EXPECT_EQ(driver->Target.get(), crankHold);
  EXPECT_EQ(rig->Target.get(), camSol);
  EXPECT_FALSE(treePoints->activeSelf());
  EXPECT_FALSE(tree.alive());
  th::GameObject* copy = changer->BrandTree.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &parent.transform());
  EXPECT_LT(th::Vector3::distance(copy->transform().localPosition(), localPosition), 1e-4f);
  EXPECT_LT(th::Vector3::distance(copy->transform().localScale(), {1.5f, 2, 1.5f}), 1e-4f);
  EXPECT_NEAR(copy->transform().localEulerAngles().y, 30, 1e-3f);
  // The swap, the camera turn and the hand movement happen at once; only the connection itself
  // waits for the delay.
  EXPECT_FALSE(winch->Connected);

  tw.gameSeconds(Hooker::kConnectDelay + 0.05);
  EXPECT_TRUE(winch->Connected);
  EXPECT_EQ(winch->Tree.get(), copy);
  EXPECT_EQ(winch->Trunk.get(), copy->transform().child(0).gameObject().getComponent<th::Rigidbody>());
  // Either state is accepted here: marker removal may still be running, or it has finished and the
  // container is shown again.
  EXPECT_TRUE(finder->clean || treePoints->activeSelf());
  EXPECT_FALSE(finder->Searching);
  EXPECT_TRUE(wrench->activeSelf());
  auto* line = rig->gameObject().getComponent<th::LineRenderer>();
  // The cable is a two-point line, from the truck's anchor at index 0 to the tree at index 1.
  EXPECT_EQ(line->position(0), anchorPosition());
  EXPECT_EQ(line->position(1), copy->transform().position());
}

// The second tap lands 0.1 s into the first one's wait. After the second connection is made, a
// further 0.2 s shows that nothing left over from the first tap changes the tree again.
TEST_F(WinchTest, ASecondTapDuringTheWaitAttachesTheNewestTree) {
  tw.frames(1);
  th::GameObject& first = treeAhead(8);
  th::GameObject& second = treeAhead(12);
  winch->ConnectMe(first);
  tw.gameSeconds(0.1);
  winch->ConnectMe(second);
  // Read after the second ConnectMe, since each call puts a new copy into BrandTree.
  th::GameObject* newest = changer->BrandTree.get();
  tw.gameSeconds(0.25);
  EXPECT_TRUE(winch->Connected);
  EXPECT_EQ(winch->Tree.get(), newest);
  tw.gameSeconds(0.2);
  EXPECT_EQ(winch->Tree.get(), newest);
}

// Pitch is 1 with the slider at 0 and 2 with it at 10, and Multipler takes the slider's value.
// Release must also return the slider to 0, or the next cable would start under power.
TEST_F(WinchTest, MotorPitchFollowsTheSliderAndStopsOnRelease) {
  tw.frames(1);
  connectTo(treeAhead(10));
  auto* motor = anchor->getComponent<th::AudioSource>();
  tw.frames(1);
  EXPECT_TRUE(motor->isPlaying());
  EXPECT_FLOAT_EQ(motor->pitch(), 1);
  EXPECT_EQ(motor->spatialBlend(), 0);
  power->setValue(10);
  tw.frames(1);
  EXPECT_FLOAT_EQ(winch->Multipler, 10);
  EXPECT_FLOAT_EQ(motor->pitch(), 2);

  winch->Release();
  tw.frames(1);
  auto* line = rig->gameObject().getComponent<th::LineRenderer>();
  // Both ends of the line are put at the origin, which leaves nothing to draw.
  EXPECT_EQ(line->position(0), th::Vector3::zero());
  EXPECT_EQ(line->position(1), th::Vector3::zero());
  EXPECT_EQ(power->value(), 0);
  EXPECT_FALSE(wrench->activeSelf());
  EXPECT_FALSE(motor->isPlaying());
  EXPECT_EQ(driver->Target.get(), wheelHold);
}

// The indicator is hidden and handed over before the first frame, so the winch has to work with an
// object that is inactive from the start.
TEST_F(WinchTest, AnIndicatorTheSceneHandsOverHiddenShowsWhileConnected) {
  wrench->setActive(false);
  winch->Wrench = th::Ref<th::GameObject>(*wrench);
  tw.frames(1);
  connectTo(treeAhead(10));
  tw.frames(1);
  EXPECT_TRUE(wrench->activeSelf());
  winch->Release();
  tw.frames(1);
  EXPECT_FALSE(wrench->activeSelf());
}

TEST_F(WinchTest, PullDrawsTreeAndTruckTogetherHarderWithMorePower) {
  // A kinematic body ignores forces, so it is switched off here to let the pull move the truck.
  truckBody->isKinematic = false;
  truckBody->mass = 200;
  tw.frames(1);
  connectTo(treeAhead(15));
  th::Rigidbody* trunk = winch->Trunk.get();
  ASSERT_NE(trunk, nullptr);
  power->setValue(10);
  tw.gameSeconds(0.5);
  // The tree stands ahead on +z, so the truck must gain positive z speed and the trunk negative.
  EXPECT_GT(truckBody->velocity().z, 0);
  EXPECT_LT(trunk->velocity().z, 0);
  // The pull on the trunk acts high up, so it tips the tree towards the truck.
  EXPECT_LT(trunk->angularVelocity().x, 0);

  // The truck is stopped before the weaker pull so that both half seconds start from rest and
  // their end speeds can be compared: power 2 must give less than power 10.
  const float strongTruck = truckBody->velocity().z;
  truckBody->setVelocity(th::Vector3::zero());
  power->setValue(2);
  tw.gameSeconds(0.5);
  EXPECT_GT(truckBody->velocity().z, 0);
  EXPECT_LT(truckBody->velocity().z, strongTruck);
  EXPECT_TRUE(winch->Connected);
}

// The same second of pulling is simulated in frames of 1/15, 1/30 and 1/144 s, and each end speed
// must be within 5% of the one at 1/60 s. A pull that grew with the number of frames would miss
// that by far.
TEST(WinchPull, GivesTheSamePullAtEveryFrameRate) {
  struct Pull : LoggingScene {
    // TestBody is pure virtual in the gtest base class, so an empty override is needed to create
    // the fixture by hand. Every Pull() is a new scene, and no run inherits speed from the one
    // before.
    void TestBody() override {}
    float truckSpeedAfterASecond(float frame) {
      truckBody->isKinematic = false;
      truckBody->mass = 200;
      tw.frames(1);
      connectTo(treeAhead(15));
      power->setValue(10);
      tw.gameSeconds(1, frame);
      return truckBody->velocity().z;
    }
  };
  const float reference = Pull().truckSpeedAfterASecond(1.0f / 60);
  ASSERT_GT(reference, 0);
  for (float fps : {15.0f, 30.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    EXPECT_NEAR(Pull().truckSpeedAfterASecond(1 / fps), reference, 0.05f * reference);
  }
}

// The hand goes to the gear knob first, and after the reach time it must return to the crank, not
// to the wheel, because the cable is still on.
TEST_F(WinchTest, GearChangeWhileConnectedEndsWithTheHandOnTheCrank) {
  tw.frames(1);
  connectTo(treeAhead(10));
  w.findWithTag("Driver")->sendMessage("ChangeGear");
  EXPECT_EQ(driver->Target.get(), driver->GearKnob.get());
  tw.gameSeconds(IKControl::kGearReachSeconds + 0.05);
  EXPECT_EQ(driver->Target.get(), crankHold);
}

TEST_F(WinchTest, TouchingThePowerSliderRequestsTheInGamePausePlacement) {
  // The pointer is tested against what lies on the canvas, so the slider needs a canvas above it,
  // a rectangle with an area and an image before a press at the screen centre can hit it.
  rig->gameObject().addComponent<th::Canvas>();
  power->gameObject().addComponent<th::RectBox>().setSizeDelta({300, 60});
  power->gameObject().addComponent<th::Image>();
  tw.frames(1);
  // Drops whatever the first frame sent, so the single call counted below comes from the touch. No
  // cable is on, which shows the request does not depend on one.
  tw.host().clearCalls();
  const auto& platform = w.system<th::Platform>();
  const th::Vector2 centre{platform.screenWidth() * 0.5f, platform.screenHeight() * 0.5f};
  input().injectPointerDown(0, centre);
  tw.frames(1);
  EXPECT_TRUE(power->isPressed());
  ASSERT_EQ(tw.host().count("ADShowNative"), 1);
  EXPECT_EQ(tw.host().callsTo("ADShowNative")[0].args.front(), "109");
  EXPECT_FALSE(winch->Connected);
}


/// Runs the readout over a cable that goes on, is pulled and comes off; returns its two captions.
struct ReadoutRun {
  std::string asking, pulling;
};

// The readout sits on the slider's object and the caption on a child, so hiding the child leaves
// the readout running and able to show it again. Each caption is read one frame after the change
// that causes it. A run leaves its objects in the scene, so use it once per test.
ReadoutRun runReadout(WinchTest& t) {
  th::GameObject& holder = t.tw->createObject("WinchStatus", &t.power->transform());
  auto& status = holder.addComponent<th::Text>();
  auto& readout = t.power->gameObject().addComponent<WinchReadout>();
  readout.Winch = th::Ref<Hooker>(*t.winch);
  readout.Status = th::Ref<th::Text>(status);
  ReadoutRun run;
  t.tw.frames(1);
  EXPECT_FALSE(holder.activeSelf()) << "nothing to show before a cable is on";
  t.connectTo(t.treeAhead(10));
  t.tw.frames(1);
  EXPECT_TRUE(holder.activeSelf());
  run.asking = status.text;
  t.power->setValue(10);
  t.tw.frames(1);
  run.pulling = status.text;
  t.winch->Release();
  t.tw.frames(1);
  EXPECT_FALSE(holder.activeSelf());
  return run;
}

TEST_F(WinchTest, ReadoutAsksForPowerThenShowsTheCableShorteningAndHidesOnRelease) {
  const ReadoutRun run = runReadout(*this);
  EXPECT_EQ(run.asking, "Slide to pull");
  // The tree starts 10 m away and one frame of pulling shortens the cable only slightly, so the
  // whole number shown may be 10 or already 9.
  EXPECT_TRUE(std::regex_match(run.pulling, std::regex("Pulling (9|10) m"))) << run.pulling;
}

TEST_F(WinchTest, ReadoutCaptionsComeFromTheGameTextsInTheDevicesLanguage) {
  // Set before the run creates the readout, so both captions are looked up in the chosen language.
  LangTable::of(*tw).setDeviceLanguage([] { return "ChineseSimplified"; });
  const ReadoutRun run = runReadout(*this);
  EXPECT_EQ(run.asking, "滑动以收绳");
  EXPECT_TRUE(std::regex_match(run.pulling, std::regex("收绳中 (9|10) 米"))) << run.pulling;
}

}  // namespace
}  // namespace game::testing
