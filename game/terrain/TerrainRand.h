#pragma once
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Templates.h"

namespace game {

/// Placement settings for scattered scenery: the template, how many, and random rotation ranges
/// (degrees, each axis 0..value). The level builder reads them; the component does nothing itself.
class TerrainRand : public th::Behaviour<TerrainRand> {
public:
  th::Template prefab;
  int count = 1000;
  float randomRotationX = 0;
  float randomRotationY = 0;
  float randomRotationZ = 0;

  /// A rotation for one placed copy, drawn from `random`.
  th::Vector3 randomRotation(th::Random& random) const;
};

}  // namespace game
