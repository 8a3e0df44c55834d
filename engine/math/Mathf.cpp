/*
 * Scalar helpers for blending, wrapping, stepping and damping. The angle functions find the short
 * way round with deltaAngle, which builds on repeat, then reuse the linear versions on current
 * plus that difference, so their results may leave [0, 360). Damping keeps no state here: the
 * velocity reference carries it from one call to the next, so each damped value needs its own
 * variable.
 */
#include "engine/math/Mathf.h"

#include <algorithm>

namespace th::mathf {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kRelativeTolerance = 1e-6f;
constexpr float kAbsoluteToleranceFactor = 8.0f;
constexpr float kMinSmoothTime = 1e-4f;
// Coefficients of the polynomial fit of exp(-x) used by the classic critically damped spring.
constexpr float kExpFit2 = 0.48f;
constexpr float kExpFit3 = 0.235f;
}  // namespace

float inverseLerp(float a, float b, float value) {
  if (a == b) {
    return 0.0f;
  }
  return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) {
    return target;
  }
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  // Within reach the target is returned as given, not as current + delta: from 359 to 1 with
  // maxDelta 5 gives 1, while maxDelta 1 takes the linear step and gives 360.
  if (-maxDelta < delta && delta < maxDelta) {
    return target;
  }
  return moveTowards(current, current + delta, maxDelta);
}

float repeat(float t, float length) {
  // Rounding can push a tiny negative t up to exactly length; the clamp keeps the contract.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  // With length 3, t = 4 stays 4 within the period of 6, and 3 - |4 - 3| = 2, one unit into the
  // way back.
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
  // From 10 to 350 the wrapped difference is 340, which becomes -20. An exact half turn stays
  // +180.
  float delta = repeat(target - current, kFullTurn);
  if (delta > kHalfTurn) {
    delta -= kFullTurn;
  }
  return delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float frameShare(float rate, float dt) {
  constexpr float kReferenceRate = 60;
  const float perReferenceFrame = clamp01(rate / kReferenceRate);
  if (perReferenceFrame >= 1) return dt > 0 ? 1.0f : 0.0f;
  // At rate 30 half the gap closes per reference frame, so dt = 1/30 s spans two of them and gives
  // 1 - 0.5^2 = 0.75. A negative dt counts as 0 and gives no movement.
  return 1.0f - std::pow(1.0f - perReferenceFrame, std::max(dt, 0.0f) * kReferenceRate);
}

bool approximately(float a, float b) {
  // The tolerance scales with the larger magnitude, about 0.001 near 1000. The tiny absolute floor
  // keeps it above zero, so that two zeros pass the strict comparison below.
  float tolerance = std::max(kRelativeTolerance * std::max(std::fabs(a), std::fabs(b)),
                             Epsilon * kAbsoluteToleranceFactor);
  return std::fabs(b - a) < tolerance;
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
  if (dt <= 0.0f) {
    return current;
  }
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + kExpFit2 * x * x + kExpFit3 * x * x * x);
  float originalTarget = target;
  // Capping the gap at maxSpeed * smoothTime limits the speed. The working target is then moved to
  // that capped distance from current, which is why the real one is saved for the overshoot test.
  float maxChange = maxSpeed * smoothTime;
  float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // A large step must not carry the value past the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    // The two tests agree when a rising value ends above the target, or a falling one ends at or
    // below it. Clearing velocity stops the next call from carrying on past the target.
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float dt) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, dt);
}

int roundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
int floorToInt(float f) { return static_cast<int>(std::floor(f)); }
int ceilToInt(float f) { return static_cast<int>(std::ceil(f)); }

}  // namespace th::mathf
