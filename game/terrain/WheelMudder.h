#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/terrain/VertexEditWater.h"
#include "game/terrain/VertexEditer.h"

namespace game {

/// Drives the surfaces under a wheel of the truck (pressing mud ruts every 0.3 s and adding drag
/// to the truck while in a mud volume), or, with `body` set, under a floating body (its water bulge).
class WheelMudder : public th::Behaviour<WheelMudder> {
public:
  /// Seconds between presses.
  static constexpr float kPressInterval = 0.3f;
  /// Truck drag added per wheel inside a mud volume, per second.
  static constexpr float kVolumeDrag = 0.25f;
  /// The wheel speed handed to the surface is capped here, rpm.
  static constexpr float kSpeedCap = 40.0f;
  /// The speed a floating body presses water with.
  static constexpr float kBodySpeed = 40.0f;
  static constexpr const char* kMudTag = "Wheel";
  static constexpr const char* kWaterTag = "Water";

  /// The last mud surface entered; kept after leaving it.
  th::Ref<VertexEditer> vrt;
  /// The last water surface entered (bodies only).
  th::Ref<VertexEditWater> wtr;
  th::Ref<th::WheelCollider> myc;
  th::Ref<th::BoxCollider> mycol;
  /// Seconds until the next press.
  float timer = 0;
  float rpm = 0;
  float performance = kPressInterval;
  /// False for a wheel, true for a floating body.
  bool body = false;

  void start() override;
  void lateUpdate() override;
  void onTriggerEnter(th::Collider& other) override;
  void onTriggerExit(th::Collider& other) override;

private:
  void addTruckDrag(float amount);
};

}  // namespace game
