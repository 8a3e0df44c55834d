#pragma once
#include <cmath>
#include <limits>

namespace th::mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float: "anything above zero" in comparisons.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// v limited to [lo, hi].
constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// v limited to [lo, hi].
constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// v limited to [0, 1].
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
/// a + (b - a) * t with t clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
/// a + (b - a) * t for any t.
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);
/// current moved towards target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
/// As moveTowards, for angles in degrees, taking the short way round.
float moveTowardsAngle(float current, float target, float maxDelta);
/// t wrapped into [0, length): t - floor(t / length) * length.
float repeat(float t, float length);
/// t bounced between 0 and length.
float pingPong(float t, float length);
/// Shortest signed difference target - current in degrees, in [-180, 180].
float deltaAngle(float current, float target);
/// a + deltaAngle(a, b) * clamp01(t), degrees; not wrapped back into [0, 360).
float lerpAngle(float a, float b, float t);
/// The lerp factor for one frame of `dt` seconds that closes a gap as `rate` × dt does at 60
/// frames per second, at any frame rate: 1 - (1 - rate / 60)^(60 dt), never past the target.
float frameShare(float rate, float dt);
/// True when a and b differ by no more than float rounding.
bool approximately(float a, float b);
/// 1 for f >= 0 (zero included), -1 otherwise.
constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
/// Hermite ease from `from` to `to` with t clamped to [0, 1].
float smoothStep(float from, float to, float t);
/// Critically damped spring towards target; velocity: units/s, kept by the caller;
/// smoothTime, dt: seconds; maxSpeed: units/s.
float smoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float dt);
/// As smoothDamp, for angles in degrees, taking the short way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float dt);
/// Nearest integer; halves go to the even neighbour.
int roundToInt(float f);
/// Largest integer <= f.
int floorToInt(float f);
/// Smallest integer >= f.
int ceilToInt(float f);

}  // namespace th::mathf
