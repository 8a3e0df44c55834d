/*
 * Tests whether a point lies in a tree's crown by moving it into the tree's local space and
 * checking each part in turn.
 */
#include "game/camera/Foliage.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

bool Foliage::contains(th::Vector3 world, float margin) const {
  const th::Transform& t = transform();
  const float scale = t.lossyScale().x;
  // Guards the division below; a tree scaled to nothing contains no point.
  if (scale <= 0) return false;
  const th::Vector3 p = t.inverseTransformPoint(world);
  // Parts are in local units, so the margin is converted: 1 metre at scale 2 becomes 0.5.
  const float m = margin / scale;
  for (const CrownPart& part : parts) {
    const th::Vector3 d = p - part.centre;
    if (part.shape == CrownPart::Shape::Sphere) {
      if (d.magnitude() <= part.radius + m) return true;
      continue;
    }
    const float up = d.y + part.height / 2;
    if (up < -m || up > part.height + m) continue;
    // The cone narrows linearly towards its tip: with radius 2 and height 4, one unit above the
    // base leaves 2 * (1 - 1/4) = 1.5. The max keeps the radius from going negative within the
    // margin above the tip.
    const float radiusHere = part.radius * std::max(0.0f, 1 - up / part.height);
    if (std::hypot(d.x, d.z) <= radiusHere + m) return true;
  }
  return false;
}

}  // namespace game
