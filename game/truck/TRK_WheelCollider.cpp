#include "game/truck/TRK_WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

void TRK_WheelCollider::awake() {
  if (!carController) carController = th::Ref<TRK_CarControllerV3>(gameObject().getComponentInParent<TRK_CarControllerV3>());
  if (!wheelCollider) wheelCollider = th::Ref<th::WheelCollider>(gameObject().getComponent<th::WheelCollider>());
  if (wheelCollider) mud.begin(*this, *wheelCollider, wheelModel.get());
}

void TRK_WheelCollider::fixedUpdate() {
  // Runs before the vehicle layer's wheel step, so the radius, drag, torque and brakes set here
  // count this step, the same at any frame rate.
  if (!wheelCollider) return;
  mud.step(time().deltaTime);
  if (!carController) return;
  Slot s = slot();
  if (s == Slot::None) return;
  applySteering(s);
  applyTorque(s);
  applyBrakes(s);
}

TRK_WheelCollider::Slot TRK_WheelCollider::slot() const {
  const TRK_CarControllerV3& c = *carController;
  if (c.FrontLeftWheelCollider == this) return Slot::FrontLeft;
  if (c.FrontRightWheelCollider == this) return Slot::FrontRight;
  if (c.RearLeftWheelCollider == this) return Slot::RearLeft;
  if (c.RearRightWheelCollider == this) return Slot::RearRight;
  for (const auto& w : c.ExtraRearWheelsCollider)
    if (w == this) return Slot::Extra;
  return Slot::None;
}

void TRK_WheelCollider::applySteering(Slot s) {
  const TRK_CarControllerV3& c = *carController;
  if (RotateMe) {
    if (c.frontLeftWheel) wheelCollider->steerAngle = c.frontLeftWheel->steerAngle * kMiddleAxleSteer;
    return;
  }
  if (s == Slot::FrontLeft || s == Slot::FrontRight) wheelCollider->steerAngle = c.steerAngle * c._steerInput;
}

void TRK_WheelCollider::applyTorque(Slot s) {
  const TRK_CarControllerV3& c = *carController;
  bool front = s == Slot::FrontLeft || s == Slot::FrontRight;
  // The gearbox in park passes no drive to any wheel; the park brake holds them.
  if (c.ParkPos) {
    wheelCollider->motorTorque = 0;
    return;
  }
  if (s == Slot::Extra) {
    if (!c.def.applyEngineTorqueToExtraRearWheelColliders) {
      wheelCollider->motorTorque = 0;
      return;
    }
    wheelCollider->motorTorque = c.NullPos ? kNeutralTorque : c.driveTorque(*wheelCollider, c.def.engineTorque);
    return;
  }
  if (c.NullPos) {
    wheelCollider->motorTorque = kNeutralTorque;
    return;
  }
  float asked = 0;
  switch (c.def._wheelTypeChoise) {
    case th::WheelType::FWD:
      asked = front ? c.def.engineTorque : 0;
      break;
    case th::WheelType::RWD:
      asked = front ? 0 : c.def.engineTorque;
      break;
    case th::WheelType::AWD:
      asked = c.def.engineTorque * kAllWheelShare;
      break;
    case th::WheelType::BIASED:
      asked = c.def.engineTorque * (front ? 100 - c.def.biasedWheelTorque : c.def.biasedWheelTorque) / 100;
      break;
  }
  wheelCollider->motorTorque = asked != 0 ? c.driveTorque(*wheelCollider, asked) : 0;
}

void TRK_WheelCollider::applyBrakes(Slot s) {
  if (s == Slot::Extra) {
    wheelCollider->brakeTorque = 0;
    return;
  }
  const TRK_CarControllerV3& c = *carController;
  bool front = s == Slot::FrontLeft || s == Slot::FrontRight;
  const float parkBrake = kParkBrakeTorque;
  // A truck whose controls are taken (a breakdown, a crash) stands on its park brake: nobody is
  // left to press the pedal, and it must not roll away down the hill.
  if (!c.canControl && !c.AIController) {
    wheelCollider->brakeTorque = parkBrake;
    return;
  }
  if (c.handbrakeInput > kHandbrakeOn) {
    // The front pair keeps whatever brake it last had.
    if (!front)
      wheelCollider->brakeTorque = c.ParkPos ? parkBrake : c.def.brakeTorque * kHandbrakeFactor * c.handbrakeInput;
    return;
  }
  float brake = c.def.brakeTorque * c._brakeInput();
  if (!front) brake *= kRearBrakeShare;
  wheelCollider->brakeTorque = c.ParkPos ? parkBrake : brake;
}

}  // namespace game
