#pragma once
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Plane.h"

namespace th {

/// The six planes of a camera's view volume, normals pointing inwards.
struct Frustum {
  enum Side { Left, Right, Bottom, Top, Near, Far, SideCount };
  std::array<Plane, SideCount> planes;

  /// The view volume of an OpenGL-style view-projection matrix (world space planes).
  static Frustum fromViewProjection(const Matrix4& viewProjection);

  /// True when p is inside or on the surface.
  bool contains(Vector3 p) const;
  /// True when the box may be seen: false only when it lies wholly outside one plane
  /// (conservative near the corners, as culling wants).
  bool intersects(const Bounds& box) const;
};

}  // namespace th
