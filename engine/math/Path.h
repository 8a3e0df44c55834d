#pragma once
#include <span>

#include "engine/math/Vector3.h"

namespace th {

/// Uniform Catmull-Rom point between p1 (u = 0) and p2 (u = 1), p0 and p3 shaping the ends.
Vector3 catmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u);

/// Point at t on the Catmull-Rom curve through points: t = 0 is the first point, t = 1 the last,
/// t spread evenly over the segments whatever their lengths; t beyond [0, 1] extrapolates the
/// end segments. Ends are shaped by mirrored points. One point gives that point, none gives zero.
Vector3 catmullRomPoint(std::span<const Vector3> points, float t);

}  // namespace th
