#pragma once
#include "engine/math/Vector3.h"

namespace th {

/// A half-line from origin along direction (unit length when made by the engine).
struct Ray {
  Vector3 origin, direction;

  /// The point distance metres along the ray.
  constexpr Vector3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace th
