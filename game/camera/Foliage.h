#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

/// One piece of a tree's crown in the tree's own space: an upright cone (base at centre.y -
/// height / 2, tip at centre.y + height / 2) or a sphere of `radius`.
struct CrownPart {
  enum class Shape { Cone, Sphere };
  Shape shape = Shape::Cone;
  th::Vector3 centre;
  float radius = 1;
  float height = 1;
};

/// The space a tree's leaves and needles fill, which the camera keeps out of.
class Foliage : public th::Behaviour<Foliage> {
public:
  std::vector<CrownPart> parts;

  /// True when `world` lies within `margin` metres of the crown (the tree's scale counts).
  bool contains(th::Vector3 world, float margin = 0) const;
};

}  // namespace game
