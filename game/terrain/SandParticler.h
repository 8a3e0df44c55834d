#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/WheelCollider.h"

namespace game {

/// Sand spray under a wheel: points backwards whichever way the wheel drives, and keeps its last
/// direction while no torque is applied.
class SandParticler : public th::Behaviour<SandParticler> {
public:
  static constexpr float kForwardYaw = 0, kReverseYaw = 180;

  /// The wheel on the parent object (found on the first frame when unset).
  th::Ref<th::WheelCollider> myc;
  /// Current yaw, degrees.
  float y = kForwardYaw;

  void start() override;
  void update() override;
};

}  // namespace game
