#pragma once
#include "engine/math/Vector3.h"

namespace th {

/// A unit quaternion (x, y, z, w) for rotations in the engine frame (x right, y up, z forward).
/// Euler angles are degrees applied about Z, then X, then Y: R = Ry * Rx * Rz, each axis turning
/// by the right-hand rule (+90 about Y turns forward into right, +90 about X forward into down).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  /// Rotation from Euler angles in degrees (Z, then X, then Y), with w >= 0.
  static Quaternion euler(Vector3 degrees);
  /// Rotation from Euler angles in degrees (Z, then X, then Y), with w >= 0.
  static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
  /// Rotation by degrees about axis (need not be unit); a zero axis gives identity.
  static Quaternion angleAxis(float degrees, Vector3 axis);
  /// Rotation whose forward is `forward` and whose up lies towards `up`; a zero forward gives
  /// identity, an up parallel to forward falls back to the shortest turn from world forward.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// Shortest rotation turning direction `from` into direction `to`.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  /// Spherical interpolation, t clamped to [0, 1], the short way round.
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  /// Spherical interpolation for any t, the short way round.
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Component-wise blend then renormalised, t clamped to [0, 1], the short way round.
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  /// Angle between two rotations in degrees, [0, 180].
  static float angle(Quaternion a, Quaternion b);
  static constexpr float dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// The opposite rotation.
  static Quaternion inverse(Quaternion q);
  /// from turned towards to by at most maxDegrees, never past it.
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  /// Euler angles in degrees, each in [0, 360); z reads 0 when x is +-90 (gimbal lock).
  Vector3 eulerAngles() const;
  /// Unit-length copy; a zero quaternion gives identity.
  Quaternion normalized() const;
  /// The rotated +Z axis.
  Vector3 forward() const;
  /// The rotated +Y axis.
  Vector3 up() const;
  /// The rotated +X axis.
  Vector3 right() const;

  /// Exact comparison; use angle() for tolerance.
  constexpr bool operator==(const Quaternion&) const = default;
};

/// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// v rotated by q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part: no matrix needed.
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::cross(u, t);
}

}  // namespace th
