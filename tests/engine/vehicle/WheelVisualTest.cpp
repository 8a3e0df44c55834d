/*
 * Checks that wheel models follow their physics wheels in spin, steering, height and size, and
 * keep their own sideways and lengthwise place on the body. The fixture hangs one model per wheel
 * from the truck's root and gives the wheel's object a WheelVisual that links the two. The models
 * are direct children of the root, so their local position and rotation are in the truck's frame
 * and the truck's own motion drops out of the comparisons.
 */
#include "engine/vehicle/WheelVisual.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace th::testing {
namespace {

// The models stand this far outboard and behind the physics wheels, as a real model may.
constexpr Vector3 kModelOffset{0.05f, 0, -0.1f};
// Enough rolling that a wrong spin rate cannot hide inside the tolerance.
constexpr float kMinDegreesRolled = 720;

// models[i] and rests[i] belong to truck.wheels[i]; the helpers rely on that order.
class WheelVisualTest : public VehicleTest {
protected:
  /// Builds the truck with a model wheel for each physics wheel, hung from the truck's root.
  void buildWithModels(Vector3 start = {0, 0.3f, 0}) {
    build({}, {start, Quaternion::identity()});
    manual();
    for (WheelCollider* w : truck.wheels) {
      // The offset is mirrored on the left side, so both models stand outward from their wheels.
      const float outboard = w->transform().localPosition().x < 0 ? -kModelOffset.x : kModelOffset.x;
      // The wheel's centre when its spring is at the target position. With a travel of 0.3 and a
      // target of 0.5 it lies 0.15 below the mount.
      Vector3 rest = w->transform().localPosition() - Vector3::up() * w->suspensionDistance * (1 - w->targetPosition);
      rest += Vector3{outboard, 0, kModelOffset.z};
      GameObject& model = world.createObject(w->name() + "Model", &truck.root->transform());
      model.transform().setLocalPosition(rest);
      auto& visual = w->gameObject().addComponent<WheelVisual>();
      visual.wheel = Ref<WheelCollider>(w);
      visual.visual = Ref<GameObject>(model);
      models.push_back(&model.transform());
      rests.push_back(rest);
    }
  }
  /// The model's axle and up directions in the truck's frame.
  Vector3 axle(size_t i) const { return models[i]->localRotation() * Vector3::right(); }
  Vector3 modelUp(size_t i) const { return models[i]->localRotation() * Vector3::up(); }
  /// Height of the model's centre above the top of its suspension, truck frame.
  float modelDrop(size_t i) const {
    // Negative while the wheel hangs below its mount; at full travel it is minus the suspension
    // distance.
    return models[i]->localPosition().y - truck.wheels[i]->transform().localPosition().y;
  }

  std::vector<Transform*> models;
  std::vector<Vector3> rests;
};

TEST_F(WheelVisualTest, SpinsByTheWheelsRpmAndRollsTheDistanceDriven) {
  buildWithModels();
  seconds(1);
  setRearTorque(5000);
  const float startZ = truck.root->transform().position().z;
  const size_t front = 0, rear = 2;
  float expected[2] = {0, 0}, turned[2] = {0, 0};
  Vector3 previous[2] = {modelUp(front), modelUp(rear)};
  const int steps = 240;
  for (int step = 0; step < steps; ++step) {
    world.step(Time::kFixedStep);
    for (size_t k = 0; k < 2; ++k) {
      const size_t i = k == 0 ? front : rear;
      // One rpm is 6 degrees a second, so 100 rpm adds 12 degrees in a step of 0.02 s.
      expected[k] += truck.wheels[i]->rpm() * WheelVisual::kDegreesPerSecondPerRpm * Time::kFixedStep;
      // Small turns are summed because a single signed angle cannot exceed 180 degrees. This holds
      // as long as a wheel turns less than half way round in a step.
      turned[k] += Vector3::signedAngle(previous[k], modelUp(i), Vector3::right());
      previous[k] = modelUp(i);
    }
  }
  EXPECT_NEAR(turned[0], expected[0], 0.5f);
  EXPECT_NEAR(turned[1], expected[1], 0.5f);
  // The undriven front wheel rolls without slip, so its turn matches the distance covered.
  const float rolled = (truck.root->transform().position().z - startZ) / truck.wheels[front]->radius * mathf::Rad2Deg;
  ASSERT_GT(rolled, kMinDegreesRolled);
  EXPECT_NEAR(turned[0], rolled, rolled * 0.03f);
}

TEST_F(WheelVisualTest, TurnsByTheSteerAngleOnlyOnSteeredWheels) {
  buildWithModels();
  seconds(0.5f);
  // Zero comes between the two turns, so the models must also be seen to straighten again.
  for (float angle : {-30.0f, 0.0f, 25.0f}) {
    truck.wheels[0]->steerAngle = angle;
    truck.wheels[1]->steerAngle = angle;
    seconds(0.1f);
    for (size_t i = 0; i < truck.wheels.size(); ++i) {
      const float want = i < 2 ? angle : 0;
      // Rolling turns a wheel about its axle and leaves the axle's direction alone, so this angle
      // shows steering only.
      EXPECT_NEAR(Vector3::signedAngle(Vector3::right(), axle(i), Vector3::up()), want, 0.1f) << i << " at " << angle;
    }
  }
}

TEST_F(WheelVisualTest, SitsAtTheSuspensionsHeightAndKeepsItsPlaceOnTheBody) {
  buildWithModels({0, 3, 0});
  // One step from 3 m up leaves the wheels well clear of the ground.
  world.step(Time::kFixedStep);
  // In the air the springs hang at full travel.
  for (size_t i = 0; i < truck.wheels.size(); ++i) {
    ASSERT_FALSE(truck.wheels[i]->isGrounded());
    EXPECT_NEAR(modelDrop(i), -truck.wheels[i]->suspensionDistance, 1e-4f) << i;
  }
  seconds(4);
  for (size_t i = 0; i < truck.wheels.size(); ++i) {
    const WheelCollider& w = *truck.wheels[i];
    ASSERT_TRUE(w.isGrounded());
    Vector3 pose;
    Quaternion spin;
    w.getWorldPose(pose, spin);
    // The physics pose is in world space and must be brought into the truck's frame to compare
    // with the model's local position.
    const Vector3 centre = truck.root->transform().inverseTransformPoint(pose);
    EXPECT_NEAR(models[i]->localPosition().y, centre.y, 2e-3f) << i;
    // Under load the springs must be pressed in by at least 5 cm from full travel, so the models
    // cannot simply have stayed hanging.
    EXPECT_GT(modelDrop(i), -w.suspensionDistance + 0.05f) << i;
    // Only the height may follow the suspension; the model's own offset must survive.
    EXPECT_NEAR(models[i]->localPosition().x, rests[i].x, 1e-4f) << i;
    EXPECT_NEAR(models[i]->localPosition().z, rests[i].z, 1e-4f) << i;
  }
}

TEST_F(WheelVisualTest, ShowsASunkWheelSmallerAndLower) {
  buildWithModels();
  seconds(3);
  WheelCollider& w = *truck.wheels[2];
  const float start = w.radius;
  WheelHit before;
  ASSERT_TRUE(w.getGroundHit(before));
  const float startHeight = models[2]->position().y;
  w.radius = start * 0.8f;
  // A single step, because the model must show the new radius at once.
  world.step(Time::kFixedStep);
  const Vector3 scale = models[2]->localScale();
  // x is the axle, so the wheel keeps its width while its height and length shrink to 0.8.
  EXPECT_FLOAT_EQ(scale.x, 1);
  EXPECT_NEAR(scale.y, 0.8f, 1e-5f);
  EXPECT_NEAR(scale.z, 0.8f, 1e-5f);
  WheelHit hit;
  ASSERT_TRUE(w.getGroundHit(hit));
  // The centre stands one radius above the contact point, so the smaller model still touches the
  // ground.
  EXPECT_NEAR(models[2]->position().y, hit.point.y + w.radius, 2e-3f);
  EXPECT_LT(models[2]->position().y, startHeight - 0.05f);
}

TEST_F(WheelVisualTest, LeavesTheModelAloneOnceItsWheelIsGone) {
  buildWithModels();
  seconds(0.5f);
  const Vector3 held = models[0]->localPosition();
  // truck.wheels[0] must not be used after this.
  world.destroy(*truck.wheels[0]);
  seconds(0.5f);
  // Exact equality, because the model must not be written to at all, even while the truck moves on
  // its other wheels.
  EXPECT_EQ(models[0]->localPosition(), held);
}

}  // namespace
}  // namespace th::testing
