/*
 * Length and angle work on 2D vectors, by value and with no shared state: lengths go through
 * magnitude(), while clampMagnitude() compares squares first and takes a root only when it has to
 * shorten.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace th {

namespace {
// Below this length a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const {
  float length = magnitude();
  return length > kNormalizeEpsilon ? *this / length : zero();
}

float Vector2::distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::lerp(Vector2 a, Vector2 b, float t) {
  return lerpUnclamped(a, b, mathf::clamp01(t));
}

Vector2 Vector2::moveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 toTarget = target - current;
  float length = toTarget.magnitude();
  // The zero test matters when maxDelta is negative, as equal points would otherwise reach the
  // division by length. From (0, 0) to (3, 4) with maxDelta 2, length is 5 and the result (1.2,
  // 1.6).
  if (length <= maxDelta || length == 0.0f) {
    return target;
  }
  return current + toTarget / length * maxDelta;
}

float Vector2::angle(Vector2 a, Vector2 b) {
  // atan2 of cross and dot stays accurate near 0 and 180 degrees, where acos does not.
  float crossZ = a.x * b.y - a.y * b.x;
  return std::fabs(std::atan2(crossZ, dot(a, b))) * mathf::Rad2Deg;
}

Vector2 Vector2::clampMagnitude(Vector2 v, float maxLength) {
  float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) {
    return v;
  }
  return v / std::sqrt(sqrLength) * maxLength;
}

Vector2 Vector2::min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Vector2::max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

}  // namespace th
