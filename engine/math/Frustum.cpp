#include "engine/math/Frustum.h"

#include <cmath>

namespace th {

namespace {
// The clip-space w row of a projection matrix.
constexpr int kWRow = 3;

Plane planeFromRows(const Matrix4& m, int row, float sign) {
  // Clip-space inequality -w <= coordinate <= w gives row3 +- row as a world-space plane.
  float a = m.at(kWRow, 0) + sign * m.at(row, 0);
  float b = m.at(kWRow, 1) + sign * m.at(row, 1);
  float c = m.at(kWRow, 2) + sign * m.at(row, 2);
  float d = m.at(kWRow, 3) + sign * m.at(row, 3);
  float length = std::sqrt(a * a + b * b + c * c);
  if (length <= 0.0f) {
    return {Vector3::zero(), d};
  }
  return {{a / length, b / length, c / length}, d / length};
}
}  // namespace

Frustum Frustum::fromViewProjection(const Matrix4& viewProjection) {
  Frustum f;
  f.planes[Left] = planeFromRows(viewProjection, 0, 1.0f);
  f.planes[Right] = planeFromRows(viewProjection, 0, -1.0f);
  f.planes[Bottom] = planeFromRows(viewProjection, 1, 1.0f);
  f.planes[Top] = planeFromRows(viewProjection, 1, -1.0f);
  f.planes[Near] = planeFromRows(viewProjection, 2, 1.0f);
  f.planes[Far] = planeFromRows(viewProjection, 2, -1.0f);
  return f;
}

bool Frustum::contains(Vector3 p) const {
  for (const Plane& plane : planes) {
    if (plane.distanceToPoint(p) < 0.0f) {
      return false;
    }
  }
  return true;
}

bool Frustum::intersects(const Bounds& box) const {
  for (const Plane& plane : planes) {
    // The box's reach towards the plane's normal: its farthest corner on the inner side.
    Vector3 n = plane.normal;
    float reach = box.extents.x * std::fabs(n.x) + box.extents.y * std::fabs(n.y) +
                  box.extents.z * std::fabs(n.z);
    if (plane.distanceToPoint(box.center) + reach < 0.0f) {
      return false;
    }
  }
  return true;
}

}  // namespace th
