#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TRK_CarControllerV3;

/// A gauge needle turned about z by the share of what it shows times MaxAngle. With several
/// switches set each is applied in the order RPM, KMH, Input, Heat and the last one wins.
class Needles : public th::Behaviour<Needles> {
public:
  th::Ref<TRK_CarControllerV3> myc;
  /// Degrees at full scale.
  float MaxAngle = 180;
  bool RPM = false;
  bool KMH = false;
  bool Input = false;
  bool Heat = false;

  void start() override;
  void update() override;
};

/// The dashboard fan, turning 180 degrees per second.
class UIFan : public th::Behaviour<UIFan> {
public:
  static constexpr float kDegreesPerSecond = 180;
  void update() override;
};

}  // namespace game
