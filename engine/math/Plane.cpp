#include "engine/math/Plane.h"

#include <cmath>

namespace th {

namespace {
// Below this |cos| a ray runs along the plane and never meets it in practice.
constexpr float kParallelTolerance = 1e-6f;
}  // namespace

Plane Plane::fromNormalAndPoint(Vector3 normal, Vector3 point) {
  Vector3 n = normal.normalized();
  return {n, -Vector3::dot(n, point)};
}

Plane Plane::fromPoints(Vector3 a, Vector3 b, Vector3 c) {
  return fromNormalAndPoint(Vector3::cross(b - a, c - a), a);
}

std::optional<float> Plane::raycast(const Ray& ray) const {
  float along = Vector3::dot(ray.direction, normal);
  if (std::fabs(along) < kParallelTolerance) {
    return std::nullopt;
  }
  float enter = -distanceToPoint(ray.origin) / along;
  if (enter < 0.0f) {
    return std::nullopt;
  }
  return enter;
}

}  // namespace th
