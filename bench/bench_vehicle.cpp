// Cost of one fixed step for the six-wheel test truck on a 257 x 257 height field with 500 trees:
// our wheel model, then the same truck on Bullet's own raycast vehicle, so the two compare.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/testing/TestTruck.h"

namespace {

constexpr int kResolution = 257;
constexpr float kSize = 256;
constexpr int kTrees = 500;
constexpr uint32_t kSeed = 7;
constexpr float kStep = 0.02f;
// Steps driven before timing, so the truck is rolling on its suspension.
constexpr int kWarmUp = 100;

float groundHeight(float x, float z) { return std::sin(x * 0.05f) * 1.5f + std::cos(z * 0.04f) * 2.0f; }

void ourWheels(benchmark::State& state) {
  th::World world;
  world.addSystem<th::PhysicsWorld>();
  auto& terrain = th::vehicletest::buildHeightField(world, {kResolution, kSize, groundHeight});
  th::vehicletest::scatterTrees(world, terrain, kTrees, kSeed);
  auto truck = th::vehicletest::buildTestTruck(world, {{0, groundHeight(0, 0) + 1, 0}, {}, 10000, true});
  truck.controller->engineRunning = true;
  truck.controller->fuelInput = 1;
  truck.controller->gasInput = 0.6f;
  truck.controller->steerInput = 0.2f;
  for (int i = 0; i < kWarmUp; ++i) world.step(kStep);
  for (auto _ : state) world.step(kStep);
  state.counters["speed_kmh"] = truck.controller->speed;
}
BENCHMARK(ourWheels)->Unit(benchmark::kMicrosecond);

/// The same scene in plain Bullet with btRaycastVehicle.
struct BulletScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<float> heights;
  std::unique_ptr<btHeightfieldTerrainShape> field;
  btCollisionObject ground;
  btCapsuleShape trunk{0.3f, 8 - 0.6f};
  std::vector<std::unique_ptr<btCollisionObject>> trees;
  btBoxShape chassisBox{btVector3(1.15f, 0.6f, 3.6f)};
  btBoxShape cabBox{btVector3(1.1f, 0.5f, 0.9f)};
  btCompoundShape chassis;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  btVehicleRaycaster* raycasterPtr = nullptr;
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
    ground.setCollisionShape(field.get());
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, (*lo + *hi) / 2, 0)));
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    std::mt19937 rng(kSeed);
    std::uniform_real_distribution<float> along(0, 1);
    for (int i = 0; i < kTrees; ++i) {
      float x = -kSize / 2 + along(rng) * kSize, z = -kSize / 2 + along(rng) * kSize;
      auto tree = std::make_unique<btCollisionObject>();
      tree->setCollisionShape(&trunk);
      tree->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, groundHeight(x, z) + 4, z)));
      world.addCollisionObject(tree.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      trees.push_back(std::move(tree));
    }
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
    vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    world.addVehicle(vehicle.get());
    const float axles[] = {2.6f, -1.4f, -2.8f};
    for (int a = 0; a < 3; ++a)
      for (float side : {-1.05f, 1.05f})
        vehicle->addWheel(btVector3(side, mount - 0.9f, axles[a] - 0.3f), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                          0.55f, tuning, a == 0);
  }
};

void bulletRaycastVehicle(benchmark::State& state) {
  BulletScene scene;
  auto drive = [&] {
    for (int w = 2; w < 6; ++w) scene.vehicle->applyEngineForce(6000 * 0.6f / 0.55f, w);
    scene.vehicle->setSteeringValue(0.2f * 0.6f, 0);
    scene.vehicle->setSteeringValue(0.2f * 0.6f, 1);
    scene.world.stepSimulation(kStep, 0, kStep);
  };
  for (int i = 0; i < kWarmUp; ++i) drive();
  for (auto _ : state) drive();
  state.counters["speed_kmh"] = scene.vehicle->getCurrentSpeedKmHour();
}
BENCHMARK(bulletRaycastVehicle)->Unit(benchmark::kMicrosecond);

}  // namespace
