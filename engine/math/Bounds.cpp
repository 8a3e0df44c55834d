/*
 * Axis-aligned box arithmetic done on corners: the queries derive min and max from the stored
 * centre and half-size, and growing a box rebuilds that pair through fromMinMax.
 */
#include "engine/math/Bounds.h"

namespace th {

// Corners (0, 0, 0) and (4, 2, 2) give centre (2, 1, 1) and extents (2, 1, 1). Swapped corners are
// not reordered, so they give negative extents.
Bounds Bounds::fromMinMax(Vector3 min, Vector3 max) {
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void Bounds::encapsulate(Vector3 p) {
  *this = fromMinMax(Vector3::min(min(), p), Vector3::max(max(), p));
}

void Bounds::encapsulate(const Bounds& other) {
  *this = fromMinMax(Vector3::min(min(), other.min()), Vector3::max(max(), other.max()));
}

bool Bounds::contains(Vector3 p) const {
  Vector3 lo = min();
  Vector3 hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& other) const {
  Vector3 lo = min();
  Vector3 hi = max();
  Vector3 otherLo = other.min();
  Vector3 otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
         lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::closestPoint(Vector3 p) const {
  Vector3 lo = min();
  Vector3 hi = max();
  // max-of-min rather than std::clamp: a box with negative extents must not be undefined.
  return Vector3::max(lo, Vector3::min(p, hi));
}

float Bounds::sqrDistance(Vector3 p) const { return (closestPoint(p) - p).sqrMagnitude(); }

}  // namespace th
