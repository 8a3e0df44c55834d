/*
 * Compares the easing curves with known values, checks their shared end points and clamping, and
 * looks at the touch points of the bounce. The tests call evaluateEase directly, without tweens or
 * a world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace th {
namespace {

struct EaseCase {
  Ease ease;
  float at;
  float expected;
};

// Reference values of the standard curves at a few points.
TEST(Ease, CurvesMatchTheirFormulas) {
  // InOutQuad at 0.25 is 2 x 0.25 x 0.25 = 0.125. The In and Out forms mirror each other:
  // OutBounce gives 0.765625 at the middle, InBounce 1 - 0.765625 = 0.234375, and InOutBounce at
  // 0.25 half of that, 0.1171875.
  const std::vector<EaseCase> cases = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(evaluateEase(c.ease, c.at), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
  // Walks the enum by number, so a curve placed before Linear or after InOutBounce would go
  // untested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(evaluateEase(ease, 0), 0) << e;
    EXPECT_FLOAT_EQ(evaluateEase(ease, 1), 1) << e;
    EXPECT_FLOAT_EQ(evaluateEase(ease, -0.5f), 0) << e;
    EXPECT_FLOAT_EQ(evaluateEase(ease, 1.5f), 1) << e;
    // In-out curves pass through the middle.
    if (ease == Ease::InOutQuad || ease == Ease::InOutCubic || ease == Ease::InOutQuint ||
        ease == Ease::InOutBack || ease == Ease::InOutBounce) {
      EXPECT_NEAR(evaluateEase(ease, 0.5f), 0.5f, 1e-5f) << e;
    }
  }
}

TEST(Ease, BounceLandsOnItsHops) {
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 2 / 2.75f), 1.0f, 1e-5f);
  // Midway between the two touches the curve dips, to 0.75 by the usual formula.
  EXPECT_LT(evaluateEase(Ease::OutBounce, 1.5f / 2.75f), 1.0f);
}

}  // namespace
}  // namespace th
