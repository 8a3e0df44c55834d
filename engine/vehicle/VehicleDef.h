#pragma once
#include <vector>

namespace th {

/// Which axles the engine drives.
enum class WheelType { FWD = 0, RWD = 1, AWD = 2, BIASED = 3 };

/// What a wheeled vehicle is: its engine, gearbox, steering lock, driven wheels, driving aids and
/// anti-roll bars. A game may change a field while driving (a drive mode, a broken engine).
struct VehicleDef {
  // Engine.
  float minEngineRPM = 800, maxEngineRPM = 2400;
  /// Above this speed (km/h) no drive torque is given.
  float maxspeed = 90;
  /// Peak drive torque per driven wheel and service brake torque per wheel, N m.
  float engineTorque = 6000;
  float brakeTorque = 8000;
  /// Seconds from the start key to a running engine.
  float engineStartDelay = 1;

  // Gears.
  int totalGears = 5;
  bool semiAutomaticGear = false;
  /// Shift-up speeds per gear, km/h.
  std::vector<float> targetSpeedForGear{15, 30, 45, 60, 80};
  float gearShiftingDelay = 0.3f;
  /// Below this speed (km/h) the clutch slips to launch.
  float clutchEngageSpeed = 8;

  // Steering: the lock narrows from the low-speed to the high-speed angle as speed rises.
  float lowSpeedSteerAngle = 35, highSpeedSteerAngle = 12;
  float highSpeedSteerAngleAtSpeed = 60;

  // Wheels.
  WheelType _wheelTypeChoise = WheelType::RWD;
  /// Rear share of torque in percent for BIASED.
  float biasedWheelTorque = 70;
  bool applyEngineTorqueToExtraRearWheelColliders = true;
  /// Off for a game controller that sets the wheels itself from driveTorque().
  bool applyWheelInputs = true;

  // Aids and anti-roll (N per metre of travel difference).
  bool ABS = true, TCS = true, ESP = true;
  float ABSThreshold = 1.5f, TCSThreshold = 2.0f, ESPThreshold = 2.5f;
  /// Share of torque removed when an aid steps in, 0..1.
  float ABSStrength = 0.6f, TCSStrength = 0.6f, ESPStrength = 0.4f;
  float antiRollFrontHorizontal = 20000, antiRollRearHorizontal = 20000;

  /// Relative speed (m/s) of a collision worth a crash and a camera shake.
  float minimumCollisionForce = 5;
};

}  // namespace th
