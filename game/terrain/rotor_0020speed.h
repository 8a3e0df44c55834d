#pragma once
#include "engine/core/Component.h"

namespace game {

/// A rotor turning about its own up axis.
class rotor_0020speed : public th::Behaviour<rotor_0020speed> {
public:
  /// Degrees per second.
  float windspeed = 60;
  /// This frame's angle, degrees.
  float WSc = 0;

  void update() override;
};

}  // namespace game
