#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleDef.h"
#include "engine/vehicle/WheelCollider.h"

namespace th {

class VehicleSettings;

/// Volume and pitch the model asks of each vehicle sound; the game feeds them to audio sources.
struct VehicleSoundLevels {
  float engineVolume = 0, enginePitch = 1;
  float brakeVolume = 0;
  float windVolume = 0;
  /// Tyre scrub on the ground, 0..1.
  float groundVolume = 0;
};

/// The drivetrain and driving aids of a wheeled vehicle on the Rigidbody of its object: inputs,
/// engine speed from wheel speed and clutch, torque curve per gear, automatic gearbox, rev
/// limiter, boost, anti-roll bars, anti-lock, traction and stability aids, speed-narrowed steering,
/// engine start and stop, sound levels and the hard-impact report a chase camera shakes on.
/// With `def.applyWheelInputs` on it also sets every wheel's torque, brake and steering each step;
/// a game controller that sets the wheels itself turns that off and uses driveTorque().
class VehicleController : public Behaviour<VehicleController> {
public:
  explicit VehicleController(VehicleDef def = {}) : def(std::move(def)) {}
  /// Copies the definition, inputs and wheel setup; a copy starts with the engine off and no
  /// listeners.
  VehicleController(const VehicleController& other);

  VehicleDef def;

  // Inputs.
  float gasInput = 0;       ///< 0..1
  float brakeInput = 0;     ///< 0..1
  float steerInput = 0;     ///< -1..1, left negative
  float clutchInput = 0;    ///< 0..1, 1 fully open (computed)
  float handbrakeInput = 0; ///< 0..1
  float boostInput = 1;     ///< torque multiplier
  bool canControl = true;

  // Engine.
  bool engineRunning = false;
  float fuelInput = 0;
  float engineRPM = 0;
  /// Body speed, km/h.
  float speed = 0;

  // Gears.
  int currentGear = 0;
  int direction = 1;
  bool changingGear = false;

  /// Steering lock at the current speed, degrees.
  float steerAngle = 35;

  // Wheels.
  Ref<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
  std::vector<Ref<WheelCollider>> extraRearWheels;

  /// Which aids stepped in at the last step.
  bool ABSAct = false, TCSAct = false, ESPAct = false;

  /// Throttle after the engine, gear-change and limiter cuts, 0..1.
  float effectiveGas() const;
  /// Brake pedal as applied, 0..1 (none while the limiter cuts with the automatic gearbox in full
  /// automatic).
  float effectiveBrake() const;
  /// True while the rev limiter cuts the throttle.
  bool cutGas() const { return cutGas_; }
  /// Value of gear `gear`'s torque curve at a wheel speed, 0 beyond that gear's reach.
  float torqueCurve(int gear, float wheelSpeedKmh) const;
  /// Torque the engine gives `wheel` when asked for `torque`: scaled by clutch, boost, throttle,
  /// the current gear's curve at that wheel's speed and the direction; 0 above def.maxspeed or with the
  /// engine off.
  float driveTorque(const WheelCollider& wheel, float torque) const;

  /// Changes to gear g (-1 reverse) after def.gearShiftingDelay; the throttle is cut meanwhile.
  virtual void startGearChange(int gear);
  void startEngine();
  void killEngine();
  void killOrStartEngine();

  /// The four main wheels then the extra rear ones, skipping empty slots.
  std::vector<WheelCollider*> allWheels() const;
  Rigidbody* body() const;
  const VehicleSoundLevels& soundLevels() const { return sound_; }

  /// Calls `listener` on every hard impact until `owner` is destroyed.
  void addImpactListener(const Object& owner, std::function<void(const Collision&)> listener);
  /// Passes a collision to the impact listeners when it is hard enough.
  void reportImpact(const Collision& collision);

  void awake() override;
  void fixedUpdate() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;

protected:
  /// The gear change itself: the throttle cut, the delay, the new gear and direction.
  Sequence gearChange(int gear);
  /// Called as a gear change to `gear` begins, before its delay; games add to it (a driver's hand
  /// on the lever).
  virtual void gearChangeStarted(int /*gear*/) {}
  virtual Sequence engineStart();
  /// Sets every wheel's motor torque, brake and steering from the inputs.
  virtual void applyInputs();

private:
  void updateEngine(float dt);
  void updateGearbox();
  void applyAntiRoll(WheelCollider* left, WheelCollider* right, float stiffness);
  void applyAids();
  bool isDriven(const WheelCollider& wheel) const;

  VehicleSettings* settings_ = nullptr;
  bool cutGas_ = false;
  VehicleSoundLevels sound_;
  struct Listener {
    std::weak_ptr<Liveness> owner;
    std::function<void(const Collision&)> call;
  };
  std::vector<Listener> impactListeners_;
};

}  // namespace th
