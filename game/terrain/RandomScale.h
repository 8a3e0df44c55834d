#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

/// Scenery of a random size, chosen on its first frame; near the map's centre the largest size
/// shrinks so the middle stays small.
class RandomScale : public th::Behaviour<RandomScale> {
public:
  /// Within this distance of the world origin the maximum scale shrinks, metres.
  static constexpr float kCentreRadius = 1500.0f;
  static constexpr float kCentreShrink = 0.5f;

  /// Minimum (x) and maximum (y) scale.
  th::Vector2 Random_range{1, 10};
  float rScale = 1;
  /// Distance from the world origin, metres.
  float cDistance = 0;

  void start() override;
};

}  // namespace game
