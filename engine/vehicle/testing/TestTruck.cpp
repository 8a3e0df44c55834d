#include "engine/vehicle/testing/TestTruck.h"

#include <random>

namespace th::vehicletest {

namespace {

constexpr float kWheelRadius = 0.55f;
constexpr float kTravel = 0.3f;
constexpr float kTarget = 0.5f;
constexpr float kHalfTrack = 1.05f;
constexpr float kFrontAxle = 2.6f, kRearAxle = -1.4f, kExtraAxle = -2.8f;
constexpr float kChassisHeight = 1.4f;
constexpr float kTreeRadius = 0.3f, kTreeHeight = 8;

}  // namespace

TestTruck buildTestTruck(World& world, const TestTruckDef& def) {
  TestTruck truck;
  World::CreationBatch batch(world);
  GameObject& root = world.createObject("Truck");
  root.setTag("Player");
  // The mount sits where a resting wheel's bottom is level with the root.
  float mountHeight = kWheelRadius + kTravel * (1 - kTarget);
  root.transform().setPositionAndRotation(def.position, def.rotation);
  GameObject& chassis = world.createObject("Chassis", &root.transform());
  chassis.transform().setLocalPosition({0, mountHeight + 0.1f + 0.6f, 0});
  chassis.addComponent<BoxCollider>().size = {2.3f, 1.2f, 7.2f};
  GameObject& cab = world.createObject("Cab", &root.transform());
  cab.transform().setLocalPosition({0, mountHeight + kChassisHeight + 0.3f, 2.5f});
  cab.addComponent<BoxCollider>().size = {2.2f, 1.0f, 1.8f};

  auto& body = root.addComponent<Rigidbody>();
  body.mass = def.mass;
  body.angularDrag = 0.1f;
  body.setCenterOfMass({0, 0.9f, 0.3f});
  auto& controller = root.addComponent<VehicleController>();

  struct Slot {
    const char* name;
    float x, z;
    bool front;
  };
  std::vector<Slot> slots{{"WheelFL", -kHalfTrack, kFrontAxle, true},
                          {"WheelFR", kHalfTrack, kFrontAxle, true},
                          {"WheelRL", -kHalfTrack, kRearAxle, false},
                          {"WheelRR", kHalfTrack, kRearAxle, false}};
  if (def.extraRearAxles) {
    slots.push_back({"WheelERL", -kHalfTrack, kExtraAxle, false});
    slots.push_back({"WheelERR", kHalfTrack, kExtraAxle, false});
  }
  for (const Slot& s : slots) {
    GameObject& w = world.createObject(s.name, &root.transform());
    w.transform().setLocalPosition({s.x, mountHeight, s.z});
    auto& wheel = w.addComponent<WheelCollider>();
    wheel.radius = kWheelRadius;
    wheel.mass = 80;
    wheel.suspensionDistance = kTravel;
    wheel.targetPosition = kTarget;
    wheel.spring = 90000;
    wheel.damper = 30000;
    wheel.suspensionCast = def.suspensionCast;
    truck.wheels.push_back(&wheel);
  }
  controller.frontLeftWheel = truck.wheels[0];
  controller.frontRightWheel = truck.wheels[1];
  controller.rearLeftWheel = truck.wheels[2];
  controller.rearRightWheel = truck.wheels[3];
  for (size_t i = 4; i < truck.wheels.size(); ++i) controller.extraRearWheels.emplace_back(truck.wheels[i]);

  truck.root = &root;
  truck.body = &body;
  truck.controller = &controller;
  return truck;
}

TerrainCollider& buildHeightField(World& world, const HeightFieldDef& def) {
  GameObject& o = world.createObject("Terrain");
  o.transform().setPosition({-def.size / 2, 0, -def.size / 2});
  auto& t = o.addComponent<TerrainCollider>();
  t.resolution = def.resolution;
  t.size = {def.size, 0, def.size};
  t.heights.resize(static_cast<size_t>(def.resolution) * def.resolution);
  float cell = def.size / static_cast<float>(def.resolution - 1);
  for (int z = 0; z < def.resolution; ++z)
    for (int x = 0; x < def.resolution; ++x) {
      float wx = -def.size / 2 + x * cell, wz = -def.size / 2 + z * cell;
      t.heights[static_cast<size_t>(z) * def.resolution + x] = def.height ? def.height(wx, wz) : 0;
    }
  t.refresh();
  return t;
}

void scatterTrees(World& world, const TerrainCollider& terrain, int count, uint32_t seed) {
  std::mt19937 rng(seed);
  Vector3 origin = terrain.transform().position();
  std::uniform_real_distribution<float> along(0, 1);
  for (int i = 0; i < count; ++i) {
    float x = origin.x + along(rng) * terrain.size.x, z = origin.z + along(rng) * terrain.size.z;
    GameObject& tree = world.createObject("Tree");
    tree.setTag("Tree");
    tree.transform().setPosition({x, terrain.sampleHeight(x, z) + kTreeHeight / 2, z});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.radius = kTreeRadius;
    trunk.height = kTreeHeight;
  }
}

}  // namespace th::vehicletest
