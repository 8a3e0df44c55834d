/*
 * Turns the spray to local yaw 0 or 180 by the sign of the wheel's motor torque, and does nothing
 * without a wheel.
 */
#include "game/terrain/SandParticler.h"

#include "engine/core/GameObject.h"

namespace game {

void SandParticler::start() {
  if (!myc)
    if (th::Transform* parent = transform().parent()) myc = parent->gameObject().getComponent<th::WheelCollider>();
}

void SandParticler::update() {
  if (!myc) return;
  // Zero torque leaves y alone, so a coasting wheel does not flip the spray.
  if (myc->motorTorque != 0) y = myc->motorTorque > 0 ? kForwardYaw : kReverseYaw;
  transform().setLocalEulerAngles({0, y, 0});
}

}  // namespace game
