// Cost of one fixed step for the six-wheel test truck on a 257 x 257 height field with 500 trees:
// our wheel model, then the same truck on Bullet's own raycast vehicle, so the two compare. Both
// trucks cruise in a circle inside a clearing round the start, so they roll for the whole run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleDef.h"
#include "engine/vehicle/testing/TestTruck.h"

namespace {

constexpr int kResolution = 257;
constexpr float kSize = 256;
constexpr int kTrees = 500;
constexpr uint32_t kSeed = 7;
constexpr float kStep = 0.02f;
// Steps driven before timing, so the truck is rolling on its suspension.
constexpr int kWarmUp = 200;
// Both circles are about 40 m across and start at the origin; Bullet's wanders slowly, so the
// clearing is wide and the measured run has a fixed length.
constexpr float kClearRadius = 70;
constexpr int kMeasuredSteps = 5000;
constexpr float kCruiseKmh = 20;
constexpr float kSteerInput = 0.5f;
constexpr float kCruiseGas = 0.7f;

float groundHeight(float x, float z) { return std::sin(x * 0.05f) * 1.5f + std::cos(z * 0.04f) * 2.0f; }

/// What a run shows about the drive: it kept moving and stayed in the clearing.
struct DriveRecord {
  float slowestKmh = 1e9f;
  float farthest = 0;

  void add(float kmh, float x, float z) {
    slowestKmh = std::min(slowestKmh, kmh);
    farthest = std::max(farthest, std::hypot(x, z));
  }
  void report(benchmark::State& state) const {
    state.counters["slowest_kmh"] = slowestKmh;
    state.counters["farthest_m"] = farthest;
  }
};

void buildOurScene(th::World& world) {
  world.addSystem<th::PhysicsWorld>();
  auto& terrain = th::vehicletest::buildHeightField(world, {kResolution, kSize, groundHeight});
  th::vehicletest::scatterTrees(world, terrain, kTrees, kSeed, kClearRadius);
}

/// The ground and trees alone: the part of every step that is not the truck.
void ourSceneWithoutTruck(benchmark::State& state) {
  th::World world;
  buildOurScene(world);
  for (int i = 0; i < kWarmUp; ++i) world.step(kStep);
  for (auto _ : state) world.step(kStep);
}
BENCHMARK(ourSceneWithoutTruck)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

void ourWheels(benchmark::State& state) {
  th::World world;
  buildOurScene(world);
  auto truck = th::vehicletest::buildTestTruck(world, {{0, groundHeight(0, 0) + 1, 0}, {}, 10000, true});
  th::VehicleController& c = *truck.controller;
  c.engineRunning = true;
  c.fuelInput = 1;
  c.steerInput = kSteerInput;
  auto drive = [&] {
    c.gasInput = c.speed < kCruiseKmh ? kCruiseGas : 0;
    world.step(kStep);
  };
  for (int i = 0; i < kWarmUp; ++i) drive();
  DriveRecord record;
  for (auto _ : state) {
    drive();
    th::Vector3 p = truck.root->transform().position();
    record.add(c.speed, p.x, p.z);
  }
  record.report(state);
}
BENCHMARK(ourWheels)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

/// The same scene in plain Bullet, with the truck on btRaycastVehicle once added.
struct BulletScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<float> heights;
  std::unique_ptr<btHeightfieldTerrainShape> field;
  // The raycast vehicle's wheels only stand on rigid bodies, so the static ground is one too.
  std::unique_ptr<btRigidBody> ground;
  btCapsuleShape trunk{th::vehicletest::kTreeRadius,
                      th::vehicletest::kTreeHeight - 2 * th::vehicletest::kTreeRadius};
  std::vector<std::unique_ptr<btRigidBody>> trees;
  btBoxShape chassisBox{btVector3(1.15f, 0.6f, 3.6f)};
  btBoxShape cabBox{btVector3(1.1f, 0.5f, 0.9f)};
  btCompoundShape chassis;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btRaycastVehicle> vehicle;

  BulletScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    heights.resize(static_cast<size_t>(kResolution) * kResolution);
    float cell = kSize / (kResolution - 1);
    for (int z = 0; z < kResolution; ++z)
      for (int x = 0; x < kResolution; ++x)
        heights[static_cast<size_t>(z) * kResolution + x] = groundHeight(-kSize / 2 + x * cell, -kSize / 2 + z * cell);
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    field = std::make_unique<btHeightfieldTerrainShape>(kResolution, kResolution, heights.data(), *lo, *hi, 1, false);
    field->setLocalScaling(btVector3(cell, 1, cell));
    ground = std::make_unique<btRigidBody>(0, nullptr, field.get());
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, (*lo + *hi) / 2, 0)));
    world.addRigidBody(ground.get());
    for (th::Vector2 spot : th::vehicletest::treeSpots(kSize, kTrees, kSeed, kClearRadius)) {
      auto tree = std::make_unique<btRigidBody>(0, nullptr, &trunk);
      float base = groundHeight(spot.x, spot.y);
      tree->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                          btVector3(spot.x, base + th::vehicletest::kTreeHeight / 2, spot.y)));
      world.addRigidBody(tree.get());
      trees.push_back(std::move(tree));
    }
  }

  void addTruck() {
    const float mount = 0.55f + 0.15f;
    chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, mount + 0.7f - 0.9f, -0.3f)), &chassisBox);
    chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, mount + 1.7f - 0.9f, 2.2f)), &cabBox);
    btVector3 inertia;
    chassis.calculateLocalInertia(10000, inertia);
    motion = std::make_unique<btDefaultMotionState>(
        btTransform(btQuaternion::getIdentity(), btVector3(0, groundHeight(0, 0) + 1.9f, 0.3f)));
    body = std::make_unique<btRigidBody>(10000, motion.get(), &chassis, inertia);
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    tuning.m_suspensionStiffness = 90000.0f / 10000 * 6;
    tuning.m_suspensionDamping = 2.3f;
    tuning.m_suspensionCompression = 4.4f;
    tuning.m_maxSuspensionTravelCm = 30;
    tuning.m_frictionSlip = 1.0f;
    // Bullet's default cap (6000 N) is far below a 10 t truck's load per wheel.
    tuning.m_maxSuspensionForce = 100000;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    world.addVehicle(vehicle.get());
    const float axles[] = {2.6f, -1.4f, -2.8f};
    for (int a = 0; a < 3; ++a)
      for (float side : {-1.05f, 1.05f})
        vehicle->addWheel(btVector3(side, mount - 0.9f, axles[a] - 0.3f), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                          th::vehicletest::kTruckWheelRadius, tuning, a == 0);
  }

  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;
  // The world must let go of everything before the members it points at are freed.
  ~BulletScene() {
    if (vehicle) world.removeVehicle(vehicle.get());
    if (body) world.removeRigidBody(body.get());
    for (auto& tree : trees) world.removeRigidBody(tree.get());
    world.removeRigidBody(ground.get());
  }
};

void bulletSceneWithoutTruck(benchmark::State& state) {
  BulletScene scene;
  for (int i = 0; i < kWarmUp; ++i) scene.world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) scene.world.stepSimulation(kStep, 0, kStep);
}
BENCHMARK(bulletSceneWithoutTruck)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

void bulletRaycastVehicle(benchmark::State& state) {
  BulletScene scene;
  scene.addTruck();
  // The lock and the torque our controller gives at cruising speed for the same inputs.
  const th::VehicleDef defaults;
  const float lock = th::mathf::lerp(defaults.lowSpeedSteerAngle, defaults.highSpeedSteerAngle,
                                     kCruiseKmh / defaults.highSpeedSteerAngleAtSpeed);
  const float steer = kSteerInput * lock * th::mathf::Deg2Rad;
  const float driveForce = defaults.engineTorque * kCruiseGas / th::vehicletest::kTruckWheelRadius;
  auto drive = [&] {
    float force = scene.vehicle->getCurrentSpeedKmHour() < kCruiseKmh ? driveForce : 0;
    for (int w = 2; w < 6; ++w) scene.vehicle->applyEngineForce(force, w);
    scene.vehicle->setSteeringValue(steer, 0);
    scene.vehicle->setSteeringValue(steer, 1);
    scene.world.stepSimulation(kStep, 0, kStep);
  };
  for (int i = 0; i < kWarmUp; ++i) drive();
  DriveRecord record;
  for (auto _ : state) {
    drive();
    const btVector3& p = scene.body->getWorldTransform().getOrigin();
    record.add(static_cast<float>(std::fabs(scene.vehicle->getCurrentSpeedKmHour())), static_cast<float>(p.x()),
               static_cast<float>(p.z()));
  }
  record.report(state);
}
BENCHMARK(bulletRaycastVehicle)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

}  // namespace
