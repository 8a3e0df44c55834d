#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

/// An object circling a centre at a wavering height (a bird, a helicopter): on its first frame
/// it picks a random speed, height swing and start angle; the key "r" picks again.
class float_control : public th::Behaviour<float_control> {
public:
  static constexpr const char* kNewMotionKey = "r";
  /// The start angle about the centre is a whole number of degrees below this.
  static constexpr int kStartAngleEnd = 359;
  /// The height swing is at most this share of the speed along the circle, when normalised.
  static constexpr float kFrequencyPerSpeed = 0.5f;

  bool NormalizeFrequency = true;
  /// Height swing amplitude range, metres.
  th::Vector2 hRange{5, 50};
  /// Range of the offset added to the start height, metres.
  th::Vector2 hOffset{-150, 300};
  /// Height swing frequency range, radians per second.
  th::Vector2 hFrequencyRange{0.2f, 1};
  /// Speed range along the circle, metres per second.
  th::Vector2 sRange{0.5f, 4};
  /// The centre (the world origin when unset).
  th::Ref<th::GameObject> RotationCentre;

  float startH = 0;
  float hRFrequency = 0;
  float sRandom = 0;
  float hRRange = 0;
  th::Vector3 rCentre;
  float hROffset = 0;
  float OrbRadious = 0;
  /// Degrees per second about the centre, signed by the direction.
  float RotationAngle = 0;
  float phaseShift = 0;
  float rDirection = 1;
  th::Vector3 StartRotation;

  void start() override;
  void update() override;
  /// Picks a new speed, height swing, start angle and direction.
  void chooseMotion();

private:
  void orderRange(th::Vector2& range, const char* name);
};

}  // namespace game
