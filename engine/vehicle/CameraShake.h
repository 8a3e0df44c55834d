#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/vehicle/VehicleController.h"

namespace th {

/// Shakes a chase camera when the vehicle it follows hits something hard. The camera rig adds
/// offset() to the camera's position after placing it.
class CameraShake : public Behaviour<CameraShake> {
public:
  Ref<VehicleController> target;
  /// Metres of shake per m/s of impact speed, the most it may reach, and its fade per second.
  float shakePerSpeed = 0.02f;
  float maximumShake = 0.4f;
  float decay = 3;

  /// Starts a shake from a collision (the target's hard impacts arrive here by themselves).
  void addImpact(const Collision& collision);
  /// Current displacement, metres.
  Vector3 offset() const { return offset_; }
  float strength() const { return strength_; }

  void start() override;
  void lateUpdate() override;

private:
  float strength_ = 0;
  Vector3 offset_;
};

}  // namespace th
