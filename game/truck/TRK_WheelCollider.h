#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/terrain/WheelMudState.h"

namespace game {

class TRK_CarControllerV3;

/// The game's side of one wheel, beside its vehicle-layer `WheelCollider` on the same object:
/// every physics step it sets the motor torque by drive type (a token 0.01 in neutral), the
/// steering and the brakes, holding the truck with the park brake while the lever is in P.
class TRK_WheelCollider : public th::Behaviour<TRK_WheelCollider> {
public:
  /// Motor torque a wheel gets in neutral: not zero, so the drivetrain still sees a load.
  static constexpr float kNeutralTorque = 0.01f;
  /// Park brake on each main wheel, N m: with no drive torque in P it holds the loaded truck on
  /// the stages' slopes, whatever the pedals.
  static constexpr float kParkBrakeTorque = 8000;
  static constexpr float kHandbrakeOn = 0.1f;
  static constexpr float kHandbrakeFactor = 1.5f;
  static constexpr float kRearBrakeShare = 0.5f;
  static constexpr float kAllWheelShare = 0.5f;
  /// A middle steering axle turns by this share of the front-left wheel's angle.
  static constexpr float kMiddleAxleSteer = 0.5f;

  /// Found on the nearest ancestor when created.
  th::Ref<TRK_CarControllerV3> carController;
  /// The wheel on the same object, found when created.
  th::Ref<th::WheelCollider> wheelCollider;
  /// Scene value: this wheel steers with half the front-left wheel's angle.
  bool RotateMe = false;
  /// Scene value: the tyre's model, whose blend material shows the mud; may be empty.
  th::Ref<th::GameObject> wheelModel;
  /// Sinking, drag, tyre mud, clumps and the ground sound while the wheel is in mud.
  WheelMudState mud;

  void awake() override;
  void fixedUpdate() override;

private:
  enum class Slot { FrontLeft, FrontRight, RearLeft, RearRight, Extra, None };
  Slot slot() const;
  void applyTorque(Slot slot);
  void applySteering(Slot slot);
  void applyBrakes(Slot slot);
};

}  // namespace game
