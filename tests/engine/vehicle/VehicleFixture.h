#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/GroundMaterial.h"
#include "engine/vehicle/testing/TestTruck.h"

namespace th::testing {

/// A world with physics, a height field and the test truck, stepped one fixed step per frame.
struct TruckScene {
  TruckScene() : physics(world.addSystem<PhysicsWorld>()) {}

  void build(vehicletest::HeightFieldDef ground = {}, vehicletest::TestTruckDef def = {}) {
    terrain = &vehicletest::buildHeightField(world, ground);
    truck = vehicletest::buildTestTruck(world, def);
  }
  void seconds(float s) {
    int count = static_cast<int>(std::lround(s / Time::kFixedStep));
    for (int i = 0; i < count; ++i) world.step(Time::kFixedStep);
  }
  /// Drives the wheels directly, without the drivetrain.
  void manual() { truck.controller->def.applyWheelInputs = false; }
  void setRearTorque(float torque) {
    for (size_t i = 2; i < truck.wheels.size(); ++i) truck.wheels[i]->motorTorque = torque;
  }
  void setBrakes(float torque) {
    for (WheelCollider* w : truck.wheels) w->brakeTorque = torque;
  }
  float speedKmh() const { return truck.body->velocity().magnitude() * 3.6f; }

  World world;
  PhysicsWorld& physics;
  TerrainCollider* terrain = nullptr;
  vehicletest::TestTruck truck;
};

class VehicleTest : public ::testing::Test, public TruckScene {};

}  // namespace th::testing
