#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "game/truck/TRK_WheelCollider.h"
#include "game/truck/TruckBuilder.h"
#include "tests/support/TestWorld.h"

namespace game::testing {

/// Stands in for the stage controller on "Canvas": counts the failures and finishes reported to it.
class StageRecorder : public th::Behaviour<StageRecorder> {
public:
  int failed = 0;
  int finished = 0;
  bool onMessage(std::string_view name, const th::MessageArg&) override {
    if (name == "LevelFailed") return ++failed, true;
    if (name == "FinishStage") return ++finished, true;
    return false;
  }
};

/// Records the driver figure's gear changes.
class FigureRecorder : public th::Behaviour<FigureRecorder> {
public:
  int changeGear = 0;
  bool onMessage(std::string_view name, const th::MessageArg&) override {
    if (name == "ChangeGear") return ++changeGear, true;
    return false;
  }
};

/// A test world with physics, flat ground (a long box, top at y = 0), a "Canvas" that records
/// stage reports and, on demand, the truck.
class TruckWorld : public ::testing::Test {
protected:
  static constexpr float kGroundLength = 2000;

  TruckWorld() {
    tw->createObject("ClientIdeMessage").addComponent<ClientIdeMessage>();
    canvas = &tw->createObject("Canvas");
    stage = &canvas->addComponent<StageRecorder>();
  }

  /// Ground as a height field 2 km square, rising by `slopeDegrees` towards +z (nose-up for a
  /// truck facing +z).
  th::TerrainCollider& ground(float slopeDegrees = 0) {
    constexpr int kResolution = 129;
    th::GameObject& g = tw->createObject("Ground");
    g.transform().setPosition({-kGroundLength / 2, 0, -kGroundLength / 2});
    auto& t = g.addComponent<th::TerrainCollider>();
    t.resolution = kResolution;
    t.size = {kGroundLength, 0, kGroundLength};
    t.heights.resize(static_cast<size_t>(kResolution) * kResolution);
    float rise = std::tan(slopeDegrees * th::mathf::Deg2Rad);
    float cell = kGroundLength / (kResolution - 1);
    for (int z = 0; z < kResolution; ++z)
      for (int x = 0; x < kResolution; ++x)
        t.heights[static_cast<size_t>(z) * kResolution + x] = (z * cell - kGroundLength / 2) * rise;
    t.refresh();
    return t;
  }

  Truck& truck(TruckDef def = {}) {
    built = buildTruck(*tw, def);
    return built;
  }

  TRK_CarControllerV3& car() { return *built.controller; }
  th::WheelCollider& wheel(size_t i) { return *built.wheels.at(i)->wheelCollider; }
  th::Prefs& prefs() { return tw->system<th::Prefs>(); }
  th::VehicleSettings& settings() { return th::VehicleSettings::of(*tw); }

  /// Runs until the engine has started and no gear change is under way.
  void settle() {
    for (int i = 0; i < 600 && (!car().engineRunning || car().changingGear); ++i) tw.frames(1);
  }

  th::testing::TestWorld tw{{.physics = true}};
  th::GameObject* canvas = nullptr;
  StageRecorder* stage = nullptr;
  Truck built;
};

}  // namespace game::testing
