/*
 * Tests the figures in the cab and the shaking menu props. The driver's right hand chases a goal
 * that switches between wheel, knob and crank, and the animator receives the hand's position. The
 * passenger's hand weight follows the truck's brake, and a trigger volume turns the head towards
 * the driver for a while. The last tests shake hinged bodies by switching their motors at random
 * and compare the motion between frame rates. Timed behaviour is checked just before and just
 * after the moment it should change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/IKControl.h"
#include "game/camera/MenuDressing.h"
#include "game/camera/MertuIkControl.h"
#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

// The world keeps the object; callers hold only a reference or a pointer to it.
th::GameObject& point(th::World& w, const char* name, th::Vector3 at) {
  auto& p = w.createObject(name);
  p.transform().setPosition(at);
  return p;
}

/// The driver figure in its cab with the wheel, knob and crank hold points.
struct DriverScene : ::testing::Test {
  th::testing::TestWorld tw{{.render = true}};
  th::World& w = tw.world;
  th::GameObject* wheel = nullptr;
  th::GameObject* knob = nullptr;
  th::GameObject* crank = nullptr;
  th::GameObject* hand = nullptr;
  th::GameObject* leftHold = nullptr;
  th::Animator* animator = nullptr;
  IKControl* driver = nullptr;

  DriverScene() {
    th::World::CreationBatch batch(w);
    wheel = &point(w, "Wheel", {0.3f, 1.2f, 0.5f});
    knob = &point(w, "Knob", {0.6f, 0.9f, 0.3f});
    crank = &point(w, "Crank", {0.8f, 1.0f, 0.0f});
    // Starts away from the wheel, so finding it there after one frame shows that the control moved
    // it.
    hand = &point(w, "HandFollow", {0, 0, 0});
    leftHold = &point(w, "LeftHold", {-0.3f, 1.2f, 0.5f});
    auto& figure = w.createObject("Driver");
    figure.setTag("Driver");
    animator = &figure.addComponent<th::Animator>();
    driver = &figure.addComponent<IKControl>();
    driver->rightHandObj = wheel;
    driver->RightHandFollow = hand;
    driver->GearKnob = knob;
    driver->Crank = crank;
    driver->leftHandObj = leftHold;
  }
};

TEST_F(DriverScene, HandStartsOnTheWheelAndChasesANewGoal) {
  tw.frames(1);
  // The first frame sets the hand on the goal outright; only later changes of goal are chased over
  // time.
  EXPECT_EQ(hand->transform().position(), wheel->transform().position());
  driver->HoldCrank();
  tw.frames(1);
  const float left = th::Vector3::distance(hand->transform().position(), crank->transform().position());
  EXPECT_GT(left, 0);
  EXPECT_LT(left, th::Vector3::distance(wheel->transform().position(), crank->transform().position()));
  tw.gameSeconds(2);
  EXPECT_EQ(hand->transform().position(), crank->transform().position());
  EXPECT_EQ(animator->ikPosition(th::IKGoal::RightHand), crank->transform().position());
}

TEST_F(DriverScene, HandChaseCoversTheSameWayAtEveryFrameRate) {
  tw.frames(1);
  driver->HoldCrank();
  float reference = -1;
  for (float fps : {60.0f, 15.0f, 30.0f, 144.0f}) {
    // Each rate starts again from the wheel. The goal remains the crank, since HoldCrank was
    // called once before the loop.
    hand->transform().setPosition(wheel->transform().position());
    tw.frames(static_cast<int>(fps / 3), 1.0f / fps);  // a third of a second
    const float left = th::Vector3::distance(hand->transform().position(), crank->transform().position());
    // The first rate, 60 fps, supplies the reference. A distance cannot be negative, so -1 safely
    // means not set yet.
    if (reference < 0) reference = left;
    EXPECT_NEAR(left, reference, 0.02f) << fps << " fps";
    // Wheel and crank are about 0.73 apart. Some distance must be left, because hands that had all
    // arrived would agree at any frame rate.
    EXPECT_GT(left, 0.05f) << fps << " fps";
  }
}

TEST_F(DriverScene, TwoGearChangesWithinASecondReachOnceAndReturnASecondAfterTheFirst) {
  tw.frames(1);
  // The first change arrives as a message to the tagged object and the second as a direct call;
  // both reach ChangeGear.
  w.findWithTag("Driver")->sendMessage("ChangeGear");
  EXPECT_EQ(driver->Target.get(), knob);
  tw.gameSeconds(0.5);
  driver->ChangeGear();
  EXPECT_TRUE(driver->Changing);
  // Now 0.95 seconds after the first change, and the next wait makes it 1.05. Had the second call
  // restarted the second, the hand would stay on the knob until 1.5.
  tw.gameSeconds(0.45);
  EXPECT_EQ(driver->Target.get(), knob);
  tw.gameSeconds(0.1);
  EXPECT_EQ(driver->Target.get(), wheel);
  EXPECT_FALSE(driver->Changing);
  // Runs on to 2.55 seconds to show that the ignored call was not saved up for a second reach.
  tw.gameSeconds(1.5);
  EXPECT_EQ(driver->Target.get(), wheel);
}

TEST_F(DriverScene, WithIkOffOnlyRightHandAndLookAreCleared) {
  auto& look = point(w, "Look", {0, 2, 5});
  driver->lookObj = &look;
  tw.frames(2);
  EXPECT_EQ(animator->ikPositionWeight(th::IKGoal::RightHand), 1);
  EXPECT_EQ(animator->ikPositionWeight(th::IKGoal::LeftHand), 1);
  // Kept from while the look goal is active, to compare with the head once it is released.
  const th::Vector3 lookingHead = animator->headForward();

  driver->ikActive = false;
  tw.frames(1);
  EXPECT_EQ(animator->ikPositionWeight(th::IKGoal::RightHand), 0);
  // The left hand keeps its last weight, because switching off resets just the right hand and the
  // look.
  EXPECT_EQ(animator->ikPositionWeight(th::IKGoal::LeftHand), 1);
  EXPECT_GT(th::Vector3::angle(animator->headForward(), lookingHead), 1);
}

/// The passenger in the truck's cab; the truck's controller gives the brake.
struct PassengerScene : ::testing::Test {
  th::testing::TestWorld tw{{.physics = true, .render = true}};
  th::World& w = tw.world;
  th::VehicleController* truck = nullptr;
  th::Animator* animator = nullptr;
  MertuIkControl* passenger = nullptr;
  th::GameObject* ahead = nullptr;
  th::GameObject* driverHead = nullptr;
  th::GameObject* look = nullptr;

  PassengerScene() {
    th::World::CreationBatch batch(w);
    auto& truckObject = w.createObject("Truck");
    truckObject.setTag("Player");
    truck = &truckObject.addComponent<th::VehicleController>();
    auto& hold = point(w, "Hold", {0.8f, 1.3f, 0.6f});
    ahead = &point(w, "Ahead", {0.5f, 1.6f, 10});
    driverHead = &point(w, "DriverHead", {-0.5f, 1.6f, 0});
    // Starts on the same spot as Ahead, so the head has no distance to cover until the target
    // changes.
    look = &point(w, "LookPoint", {0.5f, 1.6f, 10});
    auto& figure = w.createObject("Passenger");
    figure.transform().setPosition({0.5f, 0, 0});
    animator = &figure.addComponent<th::Animator>();
    passenger = &figure.addComponent<MertuIkControl>();
    passenger->rightHandObj = &hold;
    passenger->LookForward = ahead;
    passenger->LookDriver = driverHead;
    passenger->lookObj = look;
    figure.addComponent<th::SphereCollider>().isTrigger = true;
    // The body is what makes the passenger take part in trigger contacts; being kinematic, it is
    // not moved by gravity or by hits.
    figure.addComponent<th::Rigidbody>().isKinematic = true;
  }
};

TEST_F(PassengerScene, HandWeightFollowsTheBrake) {
  tw.frames(1);
  struct Case {
    float brake;
  };
  // Zero comes last to show that the weight drops again and does not hold its highest value.
  for (Case c : {Case{0.6f}, Case{1.0f}, Case{0.0f}}) {
    truck->brakeInput = c.brake;
    tw.frames(1);
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(th::IKGoal::RightHand), c.brake) << "brake " << c.brake;
  }
}

TEST_F(PassengerScene, CamTriggerTurnsTheHeadToTheDriverOncePerTwelveSeconds) {
  tw.frames(1);
  auto& volume = w.createObject("Trigger");
  volume.setTag("CamTrigger");
  volume.addComponent<th::BoxCollider>().isTrigger = true;
  // Centred on the passenger, so the two triggers overlap from the next physics step.
  volume.transform().setPosition({0.5f, 0, 0});
  tw.gameSeconds(0.2);
  EXPECT_TRUE(passenger->Once);
  // The reaction is delayed: at 0.2 seconds the trigger has been noticed but the target has not
  // changed. By 1.2 it is the driver's head, and by 4.2 it is ahead again.
  EXPECT_EQ(passenger->Target.get(), ahead);
  tw.gameSeconds(1);
  EXPECT_EQ(passenger->Target.get(), driverHead);
  tw.gameSeconds(1);
  // The look point glides to its target rather than jumping, hence the extra second and the
  // tolerance.
  EXPECT_LT(th::Vector3::distance(look->transform().position(), driverHead->transform().position()), 0.1f);
  tw.gameSeconds(2);
  EXPECT_EQ(passenger->Target.get(), ahead);
  tw.gameSeconds(8);
  // About 12.2 seconds after the volume appeared, the passenger is ready to react again.
  EXPECT_FALSE(passenger->Once);
}

TEST(MenuShakerTest, MotorIsOnInAboutHalfTheStepsInRunsOfRandomLength) {
  th::testing::TestWorld tw{{.physics = true}};
  th::World& w = tw.world;
  auto& prop = w.createObject("Prop");
  prop.addComponent<th::Rigidbody>();
  prop.addComponent<th::BoxCollider>();
  auto& hinge = prop.addComponent<th::HingeJoint>();
  prop.addComponent<MenuShaker>();
  tw.frames(1, 0.001f);
  // One frame a step, so the motor is seen as the physics saw it.
  const float step = w.time().fixedDeltaTime;
  const int steps = 250;
  int onSteps = 0, switchesOn = 0, longestOn = 0, run = 0;
  bool was = false;
  for (int i = 0; i < steps; ++i) {
    // Read before the frame runs, since this is the state the coming physics step will use.
    const bool on = hinge.useMotor;
    tw.frames(1, step);
    onSteps += on;
    // Counts only changes from off to on, so a motor held on adds one however long it stays on.
    switchesOn += on && !was;
    run = on ? run + 1 : 0;
    longestOn = std::max(longestOn, run);
    was = on;
  }
  // Allows a share from 0.35 to 0.65, roughly 88 to 162 of the 250 steps.
  EXPECT_NEAR(static_cast<float>(onSteps) / steps, 0.5f, 0.15f);
  // If each step were a fair coin toss, a quarter of them, about 62, would start a run; the limit
  // of 50 leaves room for chance.
  EXPECT_GE(switchesOn, steps / 5) << "flickers, not held";
  EXPECT_GE(longestOn, 2) << "phases shorter than a step still add up at random";
}

/// The cap's angle at every third of a second of two, a flap shaken at `fps`: the physics has
/// taken the same steps at each of those instants whatever the frame rate.
std::vector<float> shakenFlapAngles(float fps) {
  th::testing::TestWorld tw{{.physics = true}};
  th::World& w = tw.world;
  auto& flap = w.createObject("Flap");
  flap.addComponent<th::Rigidbody>().mass = 0.3f;
  auto& collider = flap.addComponent<th::BoxCollider>();
  collider.size = {0.3f, 0.03f, 0.3f};
  // Shifts the box to cover z from 0 to 0.3, so the flap extends from the object's origin like a
  // lid from its edge.
  collider.center = {0, 0, 0.15f};
  auto& hinge = flap.addComponent<th::HingeJoint>();
  hinge.axis = th::Vector3::right();
  hinge.useLimits = true;
  hinge.minAngle = -35;
  hinge.maxAngle = 0;
  hinge.motor = {-400, 1};
  flap.addComponent<MenuShaker>();
  // Started before the first step, so every frame rate shakes from the same step.
  tw.frames(1, 0.001f);
  std::vector<float> angles;
  // Rounded, because a division that came out just under a whole number would otherwise lose a
  // frame and shift every later sample.
  const int framesPerThird = static_cast<int>(std::lround(fps / 3));
  for (int third = 0; third < 6; ++third) {
    tw.frames(framesPerThird, 1 / fps);
    angles.push_back(hinge.angle());
  }
  return angles;
}

TEST(MenuShakerTest, TheFlapTremblesTheSameAtEveryFrameRate) {
  const std::vector<float> reference = shakenFlapAngles(60);
  // Without this a flap that never moved would pass, since six zero angles match at every rate.
  EXPECT_LT(*std::min_element(reference.begin(), reference.end()), -3) << "the motor lifts the flap";
  for (const float fps : {15.0f, 30.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    const std::vector<float> angles = shakenFlapAngles(fps);
    // Must stop the test on a mismatch, as the loop below indexes both lists with the same i.
    ASSERT_EQ(angles.size(), reference.size());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], reference[i], 0.01f) << "at third " << i + 1;
  }
}

}  // namespace
}  // namespace game::testing
