#pragma once
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace th {

class World;

/// The one settings object every vehicle of a World shares: a change made through one controller
/// holds for all until written again.
class VehicleSettings : public System {
public:
  /// The world's settings, added on first use.
  static VehicleSettings& of(World& world);

  bool useAutomaticGear = true;
  bool useAccelerometerForSteering = false;
  bool useSteeringWheelForSteering = true;
  /// Until the player has chosen a steering method once, the controls show the buttons.
  bool steeringChosen = false;
  bool dontUseAnyParticleEffects = false;
  /// Lets a vehicle lying on its side count towards failure.
  bool autoReset = true;
  /// Sound resource paths of crash clips.
  std::vector<std::string> crashClips;
  /// 0..1.
  float maxCrashSoundVolume = 1;
  float maxWindSoundVolume = 0.1f;
  /// Tilt in degrees that gives full steering.
  float tiltForFullSteer = 30;
};

}  // namespace th
