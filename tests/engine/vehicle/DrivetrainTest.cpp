/*
 * Runs a simulated truck and checks its gearbox, drive torque, engine start, steering, brakes and
 * camera shake, and that a long drive repeats bit for bit. A test builds the scene first, then
 * sets inputs on the controller and lets time pass with seconds; inputs keep their value until
 * changed. Some tests instead set the body's velocity or read the torque directly, to reach a
 * state without driving there. Wheels are addressed by index, with 0 steered and 2 at the rear.
 */
#include <cstring>

#include "engine/vehicle/CameraShake.h"
#include "engine/vehicle/VehicleSettings.h"
#include "tests/engine/vehicle/VehicleFixture.h"

namespace th::testing {
namespace {

TEST_F(VehicleTest, AutomaticGearboxShiftsUpAndDownBySpeed) {
  build({33, 1024, {}});
  VehicleController& c = *truck.controller;
  c.engineRunning = true;
  c.fuelInput = 1;
  seconds(1);
  c.gasInput = 1;
  int highest = 0;
  // Allows up to 25 s and stops as soon as gear index 2 is seen. Sampling once a second and
  // keeping the maximum means a later downshift cannot hide the shift.
  for (int i = 0; i < 25 && highest < 2; ++i) {
    seconds(1);
    highest = std::max(highest, c.currentGear);
  }
  EXPECT_GE(highest, 2);
  EXPECT_GT(c.speed, c.def.targetSpeedForGear[0]);
  c.gasInput = 0;
  c.brakeInput = 1;
  // Braking to a near stop must bring the gearbox back down to index 0, not just slow the truck.
  seconds(8);
  EXPECT_LT(c.speed, 1);
  EXPECT_EQ(c.currentGear, 0);
}

TEST_F(VehicleTest, GearboxStaysInGearWhenTheAutomaticIsOff) {
  build({33, 512, {}});
  VehicleSettings::of(world).useAutomaticGear = false;
  VehicleController& c = *truck.controller;
  c.engineRunning = true;
  c.fuelInput = 1;
  c.gasInput = 1;
  seconds(6);
  EXPECT_GT(c.speed, c.def.targetSpeedForGear[0]);
  EXPECT_EQ(c.currentGear, 0);
  // Held in first gear at full gas, the engine is at its limit. Either sign of that is accepted,
  // because the gas cut may be off at the moment of the check while the engine speed is still
  // within 10% of its maximum.
  EXPECT_TRUE(c.cutGas() || c.engineRPM > c.def.maxEngineRPM * 0.9f);
}

TEST_F(VehicleTest, DriveTorqueFollowsClutchThrottleCurveAndDirection) {
  build();
  VehicleController& c = *truck.controller;
  WheelCollider& w = *truck.wheels[2];
  c.engineRunning = true;
  c.fuelInput = 1;
  c.gasInput = 0.5f;
  c.clutchInput = 0.25f;
  c.boostInput = 2;
  c.direction = -1;
  // The clutch input counts as disengagement, so 0.25 passes 0.75 of the torque. With boost 2 and
  // half gas that makes 750 times the curve value, negative because the direction is reverse.
  float expected = 1000 * 0.75f * 2 * 0.5f * c.torqueCurve(0, 0) * -1;
  EXPECT_FLOAT_EQ(c.driveTorque(w, 1000), expected);
  c.fuelInput = 0.2f;  // starving engine
  EXPECT_FLOAT_EQ(c.driveTorque(w, 1000), 0);
  c.fuelInput = 1;
  // Each cut-off is tried alone, with the previous one restored first, so a zero has a single
  // cause.
  c.changingGear = true;
  EXPECT_FLOAT_EQ(c.driveTorque(w, 1000), 0);
  c.changingGear = false;
  c.speed = c.def.maxspeed + 1;
  EXPECT_FLOAT_EQ(c.driveTorque(w, 1000), 0);
  // Each gear reaches a little past its shift speed and no further; low gears pull harder.
  EXPECT_GT(c.torqueCurve(0, 5), c.torqueCurve(1, 5));
  EXPECT_GT(c.torqueCurve(0, c.def.targetSpeedForGear[0]), 0);
  EXPECT_EQ(c.torqueCurve(0, c.def.targetSpeedForGear[0] * 1.25f), 0);
}

TEST_F(VehicleTest, EngineStartsAfterItsDelayAndStops) {
  build();
  VehicleController& c = *truck.controller;
  c.startEngine();
  // The checks at 0.5 s and 1.1 s bracket the start delay: not running at the first, running at
  // the second, with the fuel opened by the start itself.
  seconds(0.5f);
  EXPECT_FALSE(c.engineRunning);
  seconds(0.6f);
  EXPECT_TRUE(c.engineRunning);
  EXPECT_EQ(c.fuelInput, 1);
  seconds(1);
  // With no gas given the engine settles near its minimum speed.
  EXPECT_NEAR(c.engineRPM, c.def.minEngineRPM, 50);
  // The engine is running, so this call stops it and closes the fuel.
  c.killOrStartEngine();
  EXPECT_FALSE(c.engineRunning);
  EXPECT_EQ(c.fuelInput, 0);
}

TEST_F(VehicleTest, SteeringLockNarrowsWithSpeedAndHandbrakeHoldsTheRear) {
  build();
  VehicleController& c = *truck.controller;
  c.steerInput = 1;
  c.handbrakeInput = 1;
  seconds(1);
  EXPECT_NEAR(truck.wheels[0]->steerAngle, c.def.lowSpeedSteerAngle, 0.5f);
  // The handbrake puts one and a half times the normal brake torque on a rear wheel.
  EXPECT_FLOAT_EQ(truck.wheels[2]->brakeTorque, c.def.brakeTorque * 1.5f);
  c.handbrakeInput = 0;
  // Sets the speed directly rather than driving up to it. Dividing by 3.6 turns km/h into the
  // metres per second the body uses.
  truck.body->setVelocity({0, 0, c.def.highSpeedSteerAngleAtSpeed / 3.6f});
  seconds(0.02f);
  EXPECT_LT(truck.wheels[0]->steerAngle, c.def.lowSpeedSteerAngle - 10);
}

TEST_F(VehicleTest, CameraShakesOnHardImpactsOfItsTarget) {
  build();
  GameObject& camera = world.createObject("Camera");
  auto& shake = camera.addComponent<CameraShake>();
  shake.target = truck.controller;
  GameObject& wall = world.createObject("Wall");
  wall.transform().setPosition({0, 1.5f, 12});
  wall.addComponent<BoxCollider>().size = {10, 3, 1};
  truck.controller->def.applyWheelInputs = false;
  // Lets the truck settle first, so any shake measured later comes from the wall and not from the
  // drop onto the ground.
  seconds(1);
  EXPECT_EQ(shake.strength(), 0);
  truck.body->setVelocity({0, 0, 10});
  float peak = 0;
  // Watches 2 s in steps of 0.02 s, because the shake fades and a single reading after the impact
  // could miss its peak.
  for (int i = 0; i < 100; ++i) {
    seconds(0.02f);
    peak = std::max(peak, shake.strength());
  }
  EXPECT_GT(peak, 0.1f);
  seconds(3);
  // The shake has to die out to exactly 0, not merely become small.
  EXPECT_EQ(shake.strength(), 0);
}

/// Bit pattern of a pose, so two runs compare exactly.
std::vector<float> drive60Seconds() {
  // A fresh scene for each call, so no physics or controller state carries over from one run to
  // the next.
  TruckScene t;
  t.build({65, 256, [](float x, float z) { return std::sin(x * 0.05f) * 1.5f + std::cos(z * 0.04f) * 2.0f; }},
          {{0, 3, 0}, Quaternion::identity(), 10000, true});
  VehicleController& c = *t.truck.controller;
  c.engineRunning = true;
  c.fuelInput = 1;
  std::vector<float> trace;
  for (int second = 0; second < 60; ++second) {
    // A cycle of 10 s: full gas for seconds 0 to 6, coasting in second 7, braking at 0.6 in
    // seconds 8 and 9. Steering follows a sine of its own, so it drifts against this cycle.
    c.gasInput = second % 10 < 7 ? 1.0f : 0.0f;
    c.brakeInput = second % 10 >= 8 ? 0.6f : 0.0f;
    c.steerInput = std::sin(static_cast<float>(second) * 0.3f);
    t.seconds(1);
    Vector3 p = t.truck.root->transform().position();
    Quaternion q = t.truck.root->transform().rotation();
    Vector3 v = t.truck.body->velocity();
    // Appends 13 floats each second: 3 for position, 4 for rotation, 3 for velocity, then engine
    // speed, gear and wheel speed. The test below steps back by this number to find the last
    // record, so both must change together.
    trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, c.engineRPM,
                               static_cast<float>(c.currentGear), t.truck.wheels[0]->rpm()});
  }
  return trace;
}

TEST(VehicleDeterminism, SixtySecondDriveRepeatsExactly) {
  std::vector<float> first = drive60Seconds();
  std::vector<float> second = drive60Seconds();
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes rather than values, so even the last bit of a float or the sign of a zero
  // counts as a difference.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // It really drove somewhere.
  constexpr size_t kPerSecond = 13;
  // Start of the final record, whose entries 0 and 2 are x and z. The truck starts at the origin
  // of that plane, so their length is the distance from the start.
  const float* last = first.data() + first.size() - kPerSecond;
  EXPECT_GT(std::hypot(last[0], last[2]), 20);
}

// An axle lifted clear of the ground (the middle axle of a three-axle truck whose wheels dug into
// mud) must neither hold the engine on its limiter nor spin for ever.
TEST_F(VehicleTest, AWheelInTheAirNeitherHoldsTheLimiterNorSpinsForEver) {
  vehicletest::TestTruckDef def;
  def.extraRearAxles = true;
  build({}, def);
  VehicleController& c = *truck.controller;
  // Drives all wheels, so the lifted axle gets torque too.
  c.def._wheelTypeChoise = WheelType::AWD;
  c.engineRunning = true;
  c.fuelInput = 1;
  seconds(1);
  WheelCollider& lifted = *truck.wheels[2];
  // Shrinks both wheels of one axle until they hang clear while the other axles carry the truck.
  // The assertion below guards this premise, without which the test would prove nothing.
  truck.wheels[2]->radius = truck.wheels[3]->radius = 0.1f;
  seconds(1);
  ASSERT_FALSE(lifted.isGrounded());
  c.gasInput = 1;
  seconds(8);
  EXPECT_GT(speedKmh(), 5) << "the wheels on the ground pull while the lifted ones spin";
  c.gasInput = 0;
  // With the engine off and no ground contact, only friction in the wheel itself can bring it to
  // rest.
  c.engineRunning = false;
  seconds(8);
  EXPECT_NEAR(lifted.rpm(), 0, 1) << "a lifted wheel slows by its hub's friction";
}

}  // namespace
}  // namespace th::testing
