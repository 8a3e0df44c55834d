/*
 * Builds a flat scene with a truck, a stage controller and a finish trigger, then steps the world
 * in fixed 1/60 s frames until a result object turns active, the truck is gone or 90 simulated
 * seconds pass. The driving inputs are given once, as soon as the engine runs. The outcome is read
 * back from the active flags of the two result objects, so the route needs no other link to the
 * stage controller.
 */
#include "game/stage/TruckTestRoute.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/stage/GameEngine.h"
#include "game/stage/StageZones.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/TruckBuilder.h"

namespace game {

namespace {

constexpr float kGroundSize = 400;
constexpr int kGroundResolution = 33;
constexpr float kFinishAhead = 60;
constexpr th::Vector3 kFinishSize{12, 6, 4};
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTimeLimit = 90;
constexpr double kReportEvery = 2;

void buildGround(th::World& world) {
  th::GameObject& g = world.createObject("Ground");
  // The position is the corner of the terrain, so -200 on x and z puts the world origin in the
  // middle of the 400-unit square.
  g.transform().setPosition({-kGroundSize / 2, 0, -kGroundSize / 2});
  auto& t = g.addComponent<th::TerrainCollider>();
  t.resolution = kGroundResolution;
  t.size = {kGroundSize, 0, kGroundSize};
  // One height per grid point, 33 * 33 = 1089 zeros; the count must match `resolution` squared.
  t.heights.assign(static_cast<size_t>(kGroundResolution) * kGroundResolution, 0.0f);
  t.refresh();
}

void report(std::ostream& out, double time, const TRK_CarControllerV3& truck) {
  char line[160];
  // `currentGear` counts from zero, so a stored 0 is printed as gear 1.
  std::snprintf(line, sizeof line, "t=%5.1f s  heat=%6.2f  speed=%5.1f km/h  gear=%d\n", time,
                static_cast<double>(truck.EngineHeat), static_cast<double>(truck.speed), truck.currentGear + 1);
  out << line;
}

}  // namespace

int runTruckTestRoute(th::World& world, std::ostream& out) {
  GameEngine* stage = nullptr;
  th::GameObject* passed = nullptr;
  th::GameObject* failed = nullptr;
  TRK_CarControllerV3* truck = nullptr;
  {
    // The batch spans the whole setup, so the stage controller's fields are filled in and the
    // finish zone exists before it closes.
    th::World::CreationBatch batch(world);
    buildGround(world);
    truck = buildTruck(world).controller;
    th::GameObject& canvas = world.createObject(std::string(GameEngine::kObjectName));
    passed = &world.createObject("Passed", &canvas.transform());
    failed = &world.createObject("Failed", &canvas.transform());
    // Both must start inactive: the drive loop stops as soon as one is active and would otherwise
    // end before its first step.
    passed->setActive(false);
    failed->setActive(false);
    stage = &canvas.addComponent<GameEngine>();
    stage->PassedObj = th::Ref<th::GameObject>(passed);
    stage->FailedObj = th::Ref<th::GameObject>(failed);
    stage->MaxStage = 1;
    th::GameObject& finish = world.createObject("FinishZone");
    // Raised by half its height, 6 / 2 = 3, so that the box stands on the ground instead of being
    // half sunk in it.
    finish.transform().setPosition({0, kFinishSize.y / 2, kFinishAhead});
    auto& box = finish.addComponent<th::BoxCollider>();
    box.size = kFinishSize;
    box.isTrigger = true;
    finish.addComponent<LevelFinisher>();
  }
  // Tested on every pass of the loop and again before the last report, since the truck may go away
  // while the world steps.
  th::Ref<TRK_CarControllerV3> car(truck);
  out << "Test route: lever to D, 2x, full throttle towards the finish " << kFinishAhead << " m ahead\n";
  bool scripted = false;
  double nextReport = 0;
  while (world.time().time < kTimeLimit && car && !passed->activeSelf() && !failed->activeSelf()) {
    world.step(kFrame);
    // The inputs wait for a running engine and are set only once; the throttle then stays at 1 for
    // the rest of the drive.
    if (!scripted && car->engineRunning) {
      car->ChangeWheel(0);
      car->GearKnob(TRK_CarControllerV3::kLeverDrive);
      car->gasInput = 1;
      scripted = true;
    }
    if (world.time().time >= nextReport) {
      report(out, world.time().time, *car);
      // Advancing by the interval, not from the current time, keeps reports on the 0, 2, 4 s grid
      // without drift.
      nextReport += kReportEvery;
    }
  }
  if (car) report(out, world.time().time, *car);
  // Passed wins if both objects are active; "not reached" covers the time limit as well as a lost
  // truck.
  const char* result = passed->activeSelf() ? "finished" : failed->activeSelf() ? "failed" : "not reached";
  out << "Stage result: " << result << "\n";
  return passed->activeSelf() ? 0 : 1;
}

}  // namespace game
