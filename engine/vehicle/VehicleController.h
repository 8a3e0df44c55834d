#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/WheelCollider.h"

namespace th {

class VehicleSettings;

/// Which axles the engine drives.
enum class WheelType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };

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
/// With `applyWheelInputs` on it also sets every wheel's torque, brake and steering each step;
/// a game controller that sets the wheels itself turns that off and uses driveTorque().
class VehicleController : public Behaviour<VehicleController> {
public:
  VehicleController() = default;
  /// Copies the settings and the wheel setup; a copy starts with the engine off and no listeners.
  VehicleController(const VehicleController& other);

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
  float minEngineRPM = 800, maxEngineRPM = 2400;
  /// Body speed, km/h.
  float speed = 0;
  /// Above this speed (km/h) no drive torque is given.
  float maxspeed = 90;
  /// Peak drive torque per driven wheel and service brake torque per wheel, N m.
  float engineTorque = 6000;
  float brakeTorque = 8000;
  /// Seconds from the start key to a running engine.
  float engineStartDelay = 1;

  // Gears.
  int currentGear = 0;
  int totalGears = 5;
  int direction = 1;
  bool changingGear = false;
  bool semiAutomaticGear = false;
  /// Shift-up speeds per gear, km/h.
  std::vector<float> targetSpeedForGear{15, 30, 45, 60, 80};
  float gearShiftingDelay = 0.3f;
  /// Below this speed (km/h) the clutch slips to launch.
  float clutchEngageSpeed = 8;

  // Steering: the lock narrows from the low-speed to the high-speed angle as speed rises.
  float steerAngle = 35;
  float lowSpeedSteerAngle = 35, highSpeedSteerAngle = 12;
  float highSpeedSteerAngleAtSpeed = 60;

  // Wheels.
  WheelType _wheelTypeChoise = WheelType::RWD;
  /// Rear share of torque in percent for BIASED.
  float biasedWheelTorque = 70;
  bool applyEngineTorqueToExtraRearWheelColliders = true;
  Ref<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
  std::vector<Ref<WheelCollider>> extraRearWheels;
  bool applyWheelInputs = true;

  // Aids and anti-roll (N per metre of travel difference).
  bool ABS = true, TCS = true, ESP = true;
  float ABSThreshold = 1.5f, TCSThreshold = 2.0f, ESPThreshold = 2.5f;
  /// Share of torque removed when an aid steps in, 0..1.
  float ABSStrength = 0.6f, TCSStrength = 0.6f, ESPStrength = 0.4f;
  bool ABSAct = false, TCSAct = false, ESPAct = false;
  float antiRollFrontHorizontal = 20000, antiRollRearHorizontal = 20000;

  /// Relative speed (m/s) of a collision worth a crash and a camera shake.
  float minimumCollisionForce = 5;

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
  /// the current gear's curve at that wheel's speed and the direction; 0 above maxspeed or with the
  /// engine off.
  float driveTorque(const WheelCollider& wheel, float torque) const;

  /// Changes to gear g (-1 reverse) after gearShiftingDelay; the throttle is cut meanwhile.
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
