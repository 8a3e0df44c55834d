#pragma once
#include "engine/math/Vector2.h"

namespace th {

/// A 3D vector in the engine frame: x right, y up, z forward (left-handed), metres.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  /// Length.
  float magnitude() const;
  /// Squared length (no square root).
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// Unit vector along this one; a near-zero vector stays zero.
  Vector3 normalized() const;
  /// The x and y components.
  constexpr Vector2 xy() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// The ordinary cross product: cross(up, forward) = right in this frame.
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// Component-wise product.
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vector3 a, Vector3 b);
  /// a + (b - a) * t with t clamped to [0, 1].
  static Vector3 lerp(Vector3 a, Vector3 b, float t);
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  /// current moved towards target by at most maxDelta (length), never past it.
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
  /// Unsigned angle between a and b in degrees, [0, 180]; 0 if either is zero.
  static float angle(Vector3 a, Vector3 b);
  /// Angle from `from` to `to` in degrees, [-180, 180], signed as dot(axis, cross(from, to)):
  /// forward to right about up is +90, matching a +90 degree turn about Y.
  static float signedAngle(Vector3 from, Vector3 to, Vector3 axis);
  /// v projected onto the line along onNormal; zero if onNormal is zero.
  static Vector3 project(Vector3 v, Vector3 onNormal);
  /// v with its component along normal removed.
  static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
  /// v mirrored off the plane with this (unit) normal.
  static constexpr Vector3 reflect(Vector3 v, Vector3 normal);
  /// v shortened to at most maxLength.
  static Vector3 clampMagnitude(Vector3 v, float maxLength);
  static Vector3 min(Vector3 a, Vector3 b);
  static Vector3 max(Vector3 a, Vector3 b);
  /// Critically damped spring per component; velocity: units/s kept by the caller;
  /// smoothTime, dt: seconds; maxSpeed: length per second.
  static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float dt);

  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  /// Exact comparison; use a distance for tolerance.
  constexpr bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }

constexpr Vector3 Vector3::reflect(Vector3 v, Vector3 normal) {
  return v - normal * (2.0f * dot(v, normal));
}

}  // namespace th
