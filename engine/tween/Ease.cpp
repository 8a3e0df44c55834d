#include "engine/tween/Ease.h"

#include <cmath>

namespace th {
namespace {

// The usual overshoot of back eases (about 10 % past the target).
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// A bounce is four parabolic hops that land at 1/2.75, 2/2.75, 2.5/2.75 and 1.
constexpr float kBounceSpan = 2.75f;
constexpr float kBounceScale = 7.5625f;

float outBounce(float t) {
  if (t < 1 / kBounceSpan) return kBounceScale * t * t;
  if (t < 2 / kBounceSpan) {
    t -= 1.5f / kBounceSpan;
    return kBounceScale * t * t + 0.75f;
  }
  if (t < 2.5f / kBounceSpan) {
    t -= 2.25f / kBounceSpan;
    return kBounceScale * t * t + 0.9375f;
  }
  t -= 2.625f / kBounceSpan;
  return kBounceScale * t * t + 0.984375f;
}

float inPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float outPower(float t, int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); }
float inOutPower(float t, int power) {
  return t < 0.5f ? std::pow(2 * t, static_cast<float>(power)) / 2
                  : 1 - std::pow(2 - 2 * t, static_cast<float>(power)) / 2;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inPower(t, 2);
    case Ease::OutQuad: return outPower(t, 2);
    case Ease::InOutQuad: return inOutPower(t, 2);
    case Ease::InCubic: return inPower(t, 3);
    case Ease::OutCubic: return outPower(t, 3);
    case Ease::InOutCubic: return inOutPower(t, 3);
    case Ease::InQuint: return inPower(t, 5);
    case Ease::OutQuint: return outPower(t, 5);
    case Ease::InOutQuint: return inOutPower(t, 5);
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      const float s = kBackInOutOvershoot;
      if (t < 0.5f) {
        const float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace th
