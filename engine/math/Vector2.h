#pragma once

namespace th {

/// A 2D vector: screen and UI positions, sizes, stick input.
struct Vector2 {
  float x = 0, y = 0;

  /// Length.
  float magnitude() const;
  /// Squared length (no square root).
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// Unit vector along this one; a near-zero vector gives zero.
  Vector2 normalized() const;

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 right() { return {1, 0}; }
  static constexpr Vector2 left() { return {-1, 0}; }

  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  /// Component-wise product.
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static float distance(Vector2 a, Vector2 b);
  /// a + (b - a) * t with t clamped to [0, 1].
  static Vector2 lerp(Vector2 a, Vector2 b, float t);
  static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  /// current moved towards target by at most maxDelta (length), never past it.
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta);
  /// Unsigned angle between a and b in degrees, [0, 180]; 0 if either is zero.
  static float angle(Vector2 a, Vector2 b);
  /// v shortened to at most maxLength.
  static Vector2 clampMagnitude(Vector2 v, float maxLength);
  static Vector2 min(Vector2 a, Vector2 b);
  static Vector2 max(Vector2 a, Vector2 b);

  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  /// Exact comparison; use a distance for tolerance.
  constexpr bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }

}  // namespace th
