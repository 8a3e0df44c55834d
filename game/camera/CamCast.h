#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

/// A scripted fly-through: moves its object along a Catmull-Rom curve through `Path`, looking at
/// `LookAtTarget` or along the curve.
class CamCast : public th::Behaviour<CamCast> {
public:
  /// Fraction of the path a look-ahead point lies beyond the current one.
  static constexpr float kLookAhead = 0.01f;

  std::vector<th::Ref<th::GameObject>> Path;
  /// Path fraction per second.
  float speed = 0.1f;
  /// Position on the path: 0 the first point, 1 the last; neither clamped nor wrapped.
  float percent = 0;
  th::Ref<th::GameObject> LookAtTarget;

  /// Point on the curve at fraction t; the world origin when the path is empty.
  th::Vector3 pointAt(float t) const;

  void update() override;
};

}  // namespace game
