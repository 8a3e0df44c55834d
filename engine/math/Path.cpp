/*
 * Evaluates a smooth curve through a list of points: t selects a segment and a local u, and the
 * cubic blends the segment's ends with a neighbour on each side.
 */
#include "engine/math/Path.h"

#include <algorithm>
#include <cmath>

namespace th {

Vector3 catmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  float u2 = u * u;
  float u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 catmullRomPoint(std::span<const Vector3> points, float t) {
  if (points.empty()) {
    return Vector3::zero();
  }
  const int n = static_cast<int>(points.size());
  if (n == 1) {
    return points[0];
  }
  const int segments = n - 1;
  float scaled = t * static_cast<float>(segments);
  // Five points make 4 segments, so t = 0.6 scales to 2.4: segment 2, u = 0.4. At t = 1 the clamp
  // holds i at 3, and u = 1 gives the last point.
  int i = std::clamp(static_cast<int>(std::floor(scaled)), 0, segments - 1);
  float u = scaled - static_cast<float>(i);
  auto at = [&](int k) {
    // Mirrored points beyond each end keep the curve heading straight out of its end points.
    if (k < 0) {
      return points[0] * 2.0f - points[1];
    }
    if (k >= n) {
      return points[n - 1] * 2.0f - points[n - 2];
    }
    return points[k];
  };
  return catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), u);
}

}  // namespace th
