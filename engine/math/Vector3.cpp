/*
 * Works on 3D vectors by value through a few shared steps: magnitude() feeds normalising,
 * distances and angles, and clampMagnitude() also caps the gap inside smoothDamp(). signedAngle()
 * and projectOnPlane() build on angle() and project(). Only smoothDamp() carries state between
 * calls, in the velocity its caller passes back each time.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace th {

namespace {
// Below this length a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kMinSmoothTime = 1e-4f;
// Coefficients of the polynomial fit of exp(-x) used by the classic critically damped spring.
constexpr float kExpFit2 = 0.48f;
constexpr float kExpFit3 = 0.235f;
}  // namespace

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
  float length = magnitude();
  return length > kNormalizeEpsilon ? *this / length : zero();
}

float Vector3::distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) {
  return lerpUnclamped(a, b, mathf::clamp01(t));
}

Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 toTarget = target - current;
  float length = toTarget.magnitude();
  if (length <= maxDelta || length == 0.0f) {
    return target;
  }
  return current + toTarget / length * maxDelta;
}

float Vector3::angle(Vector3 a, Vector3 b) {
  // atan2 of cross and dot stays accurate near 0 and 180 degrees, where acos does not.
  return std::atan2(cross(a, b).magnitude(), dot(a, b)) * mathf::Rad2Deg;
}

float Vector3::signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return angle(from, to) * mathf::sign(dot(axis, cross(from, to)));
}

Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
  float sqrLength = onNormal.sqrMagnitude();
  if (sqrLength < mathf::Epsilon) {
    return zero();
  }
  // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) gives
  // 6 / 4 = 1.5, hence (3, 0, 0).
  return onNormal * (dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::projectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - project(v, planeNormal);
}

Vector3 Vector3::clampMagnitude(Vector3 v, float maxLength) {
  float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) {
    return v;
  }
  return v / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float dt) {
  // With no time elapsed, velocity is left as it was.
  if (dt <= 0.0f) {
    return current;
  }
  // Keeps omega finite and positive when smoothTime is zero or negative.
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + kExpFit2 * x * x + kExpFit3 * x * x * x);
  Vector3 originalTarget = target;
  // The speed limit applies to the whole vector, not to each axis.
  Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
  // The spring aims at this nearer point: with maxSpeed 10 and smoothTime 0.5, a gap of 20 is
  // treated as 5.
  target = current - change;
  Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // A positive dot means the step went past the real target, so it ends there at rest instead of
  // swinging back.
  if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = zero();
  }
  return output;
}

}  // namespace th
