#pragma once
#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace th {

/// The plane dot(normal, p) + distance = 0; normal is unit length, the positive side is in front.
struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0;

  /// The plane through point facing along normal (normalised here).
  static Plane fromNormalAndPoint(Vector3 normal, Vector3 point);
  /// The plane through three points, facing along cross(b - a, c - a).
  static Plane fromPoints(Vector3 a, Vector3 b, Vector3 c);

  /// Signed distance of p from the plane, positive in front (metres).
  constexpr float distanceToPoint(Vector3 p) const { return Vector3::dot(normal, p) + distance; }
  /// True when p is in front of the plane.
  constexpr bool side(Vector3 p) const { return distanceToPoint(p) > 0.0f; }
  constexpr Vector3 closestPoint(Vector3 p) const { return p - normal * distanceToPoint(p); }
  /// Distance along ray to the plane, or nullopt when the ray is parallel or points away.
  std::optional<float> raycast(const Ray& ray) const;
};

}  // namespace th
