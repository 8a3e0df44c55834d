/*
 * Sets up vehicle scenes: a drivable truck, a height field and trees standing on it. The truck is
 * built from the root down, and its wheels are handed to the controller by their position in one
 * list. scatterTrees gets its spots from treeSpots and its heights from the terrain, so the height
 * field has to be built first.
 */
#include "engine/vehicle/testing/TestTruck.h"

#include <algorithm>
#include <random>

namespace th::vehicletest {

namespace {

constexpr float kTravel = 0.3f;
constexpr float kTarget = 0.5f;
constexpr float kHalfTrack = 1.05f;
constexpr float kFrontAxle = 2.6f, kRearAxle = -1.4f, kExtraAxle = -2.8f;
constexpr float kChassisHeight = 1.4f;

}  // namespace

TestTruck buildTestTruck(World& world, const TestTruckDef& def) {
  TestTruck truck;
  World::CreationBatch batch(world);
  GameObject& root = world.createObject("Truck");
  root.setTag("Player");
  // The mount sits where a resting wheel's bottom is level with the root.
  float mountHeight = kTruckWheelRadius + kTravel * (1 - kTarget);
  root.transform().setPositionAndRotation(def.position, def.rotation);
  GameObject& chassis = world.createObject("Chassis", &root.transform());
  // The centre is at 0.7 + 0.1 + 0.6 = 1.4 m and the box is 1.2 m high, so its underside sits at
  // 0.8 m, 0.1 m above the wheel mounts.
  chassis.transform().setLocalPosition({0, mountHeight + 0.1f + 0.6f, 0});
  chassis.addComponent<BoxCollider>().size = {2.3f, 1.2f, 7.2f};
  GameObject& cab = world.createObject("Cab", &root.transform());
  cab.transform().setLocalPosition({0, mountHeight + kChassisHeight + 0.3f, 2.5f});
  cab.addComponent<BoxCollider>().size = {2.2f, 1.0f, 1.8f};

  auto& body = root.addComponent<Rigidbody>();
  body.mass = def.mass;
  body.angularDrag = 0.1f;
  body.setCenterOfMass({0, 0.9f, 0.3f});
  auto& controller = root.addComponent<VehicleController>(def.vehicle);

  struct Slot {
    const char* name;
    float x, z;
    bool front;
  };
  // The order matters: the first four entries become the controller's front left, front right,
  // rear left and rear right wheels by index, so extra wheels may only be appended.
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
    // The mount is at 0.55 + 0.3 * (1 - 0.5) = 0.7 m. At half compression the wheel centre hangs
    // 0.15 m lower, at 0.55 m, which is one radius above the root.
    w.transform().setLocalPosition({s.x, mountHeight, s.z});
    auto& wheel = w.addComponent<WheelCollider>();
    wheel.radius = kTruckWheelRadius;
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
  // The field's origin is its low corner, so moving it back by half the size centres it on the
  // world origin.
  o.transform().setPosition({-def.size / 2, 0, -def.size / 2});
  auto& t = o.addComponent<TerrainCollider>();
  t.resolution = def.resolution;
  t.size = {def.size, 0, def.size};
  t.heights.resize(static_cast<size_t>(def.resolution) * def.resolution);
  // Samples sit on both edges, so 65 of them over 128 m make 64 cells of 2 m. The resolution must
  // be at least 2, or this divides by zero.
  float cell = def.size / static_cast<float>(def.resolution - 1);
  for (int z = 0; z < def.resolution; ++z)
    for (int x = 0; x < def.resolution; ++x) {
      float wx = -def.size / 2 + x * cell, wz = -def.size / 2 + z * cell;
      t.heights[static_cast<size_t>(z) * def.resolution + x] = def.height ? def.height(wx, wz) : 0;
    }
  t.refresh();
  return t;
}

std::vector<Vector2> treeSpots(float size, int count, uint32_t seed, float clearRadius) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> along(-size / 2, size / 2);
  std::vector<Vector2> spots;
  // A clear circle reaching past the square's corners leaves nowhere to stand a tree.
  if (clearRadius * clearRadius >= size * size / 2) return spots;
  spots.reserve(static_cast<size_t>(std::max(count, 0)));
  // Draws inside the clear circle are thrown away and repeated, so the loop relies on the check
  // above having left some room in the corners. A count of zero or less adds nothing.
  while (static_cast<int>(spots.size()) < count) {
    // Braces evaluate left to right, so x is drawn before z and a seed keeps giving the same
    // layout.
    Vector2 spot{along(rng), along(rng)};
    if (spot.magnitude() >= clearRadius) spots.push_back(spot);
  }
  return spots;
}

void scatterTrees(World& world, const TerrainCollider& terrain, int count, uint32_t seed, float clearRadius) {
  for (Vector2 spot : treeSpots(terrain.size.x, count, seed, clearRadius)) {
    GameObject& tree = world.createObject("Tree");
    tree.setTag("Tree");
    // The spot's y is world z. The capsule is placed by its middle, so on ground at 2 m it goes to
    // 2 + 4 = 6 m.
    tree.transform().setPosition({spot.x, terrain.sampleHeight(spot.x, spot.y) + kTreeHeight / 2, spot.y});
    auto& trunk = tree.addComponent<CapsuleCollider>();
    trunk.radius = kTreeRadius;
    trunk.height = kTreeHeight;
  }
}

}  // namespace th::vehicletest
