/*
 * Checks the scalar maths helpers against worked values. Most single-call functions share one
 * table of labelled cases, while rounding and approximate equality are compared directly.
 * smoothDamp is stepped in a loop, because its velocity argument carries state from one call to
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathTestUtil.h"

namespace th {
namespace {

using test::kTol;

// The call is kept as text beside the lambda that makes it, so a failing row names itself.
struct ScalarCase {
  std::string call;
  std::function<float()> run;
  float expected;
};

TEST(Mathf, WorkedScalarTable) {
  // Some rows pin edges. pingPong(3.5, 2) is on its way back, 4 - 3.5 = 0.5. deltaAngle(0, 540)
  // stays at +180 rather than -180. lerpAngle(10, 350, 2) clamps to the end of a -20 turn and
  // gives -10, not wrapped to 350. smoothStep at 0.25 is 10 * (3 * 0.0625 - 2 * 0.015625) =
  // 1.5625.
  const ScalarCase cases[] = {
      {"lerp(0, 10, 1.5)", [] { return mathf::lerp(0, 10, 1.5f); }, 10},
      {"lerp(0, 10, -1)", [] { return mathf::lerp(0, 10, -1); }, 0},
      {"lerpUnclamped(0, 10, 1.5)", [] { return mathf::lerpUnclamped(0, 10, 1.5f); }, 15},
      {"moveTowards(0, 1, 0.3)", [] { return mathf::moveTowards(0, 1, 0.3f); }, 0.3f},
      {"moveTowards(0.9, 1, 0.3)", [] { return mathf::moveTowards(0.9f, 1, 0.3f); }, 1},
      {"moveTowards(1, 0, 0.3)", [] { return mathf::moveTowards(1, 0, 0.3f); }, 0.7f},
      {"pingPong(3.5, 2)", [] { return mathf::pingPong(3.5f, 2); }, 0.5f},
      {"pingPong(1.2, 1)", [] { return mathf::pingPong(1.2f, 1); }, 0.8f},
      {"repeat(-1, 360)", [] { return mathf::repeat(-1, 360); }, 359},
      {"repeat(725, 360)", [] { return mathf::repeat(725, 360); }, 5},
      {"deltaAngle(350, 10)", [] { return mathf::deltaAngle(350, 10); }, 20},
      {"deltaAngle(10, 350)", [] { return mathf::deltaAngle(10, 350); }, -20},
      {"deltaAngle(0, 540)", [] { return mathf::deltaAngle(0, 540); }, 180},
      {"lerpAngle(350, 10, 0.5)", [] { return mathf::lerpAngle(350, 10, 0.5f); }, 360},
      {"lerpAngle(10, 350, 2)", [] { return mathf::lerpAngle(10, 350, 2); }, -10},
      {"moveTowardsAngle(350, 10, 5)", [] { return mathf::moveTowardsAngle(350, 10, 5); }, 355},
      {"inverseLerp(10, 20, 15)", [] { return mathf::inverseLerp(10, 20, 15); }, 0.5f},
      {"inverseLerp(10, 20, 30)", [] { return mathf::inverseLerp(10, 20, 30); }, 1},
      {"inverseLerp(5, 5, 5)", [] { return mathf::inverseLerp(5, 5, 5); }, 0},
      {"smoothStep(0, 10, 0.5)", [] { return mathf::smoothStep(0, 10, 0.5f); }, 5},
      {"smoothStep(0, 10, 0.25)", [] { return mathf::smoothStep(0, 10, 0.25f); }, 1.5625f},
      {"sign(0)", [] { return mathf::sign(0); }, 1},
      {"sign(-2)", [] { return mathf::sign(-2); }, -1},
  };
  for (const ScalarCase& c : cases) {
    EXPECT_NEAR(c.run(), c.expected, kTol) << c.call;
  }
}

TEST(Mathf, RoundingToInt) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(mathf::roundToInt(2.5f), 2);
  EXPECT_EQ(mathf::roundToInt(3.5f), 4);
  EXPECT_EQ(mathf::roundToInt(-1.6f), -2);
  EXPECT_EQ(mathf::floorToInt(-0.5f), -1);
  EXPECT_EQ(mathf::ceilToInt(-0.5f), 0);
  EXPECT_EQ(mathf::ceilToInt(1.01f), 2);
}

TEST(Mathf, Approximately) {
  EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(mathf::approximately(1.0f, 1.001f));
  EXPECT_TRUE(mathf::approximately(0.0f, 0.0f));
  // Close to zero the tolerance shrinks so far that even 1e-30 counts as different.
  EXPECT_FALSE(mathf::approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
  constexpr float kDt = 0.02f;
  constexpr int kSteps = 200;
  float value = 0;
  float velocity = 0;
  float previous = value;
  for (int i = 0; i < kSteps; ++i) {
    // velocity is updated by reference and must be passed back in unchanged. The 200 steps cover 4
    // seconds, over thirteen smoothing times, enough to settle.
    value = mathf::smoothDamp(value, 10, velocity, 0.3f, mathf::Infinity, kDt);
    ASSERT_LE(value, 10.0f) << "step " << i;
    // Together with the upper limit this demands a steady climb, with no swing back.
    ASSERT_GE(value, previous) << "step " << i;
    previous = value;
  }
  EXPECT_NEAR(value, 10, 1e-3f);
  EXPECT_NEAR(velocity, 0, 1e-2f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndZeroStep) {
  constexpr float kDt = 0.1f;
  float velocity = 0;
  float value = 0;
  for (int i = 0; i < 10; ++i) {
    float next = mathf::smoothDamp(value, 1000, velocity, 0.1f, 5, kDt);
    // At speed 5 and a step of 0.1 a call may move at most 0.5; kTol allows for rounding.
    EXPECT_LE(next - value, 5 * kDt + kTol);
    value = next;
  }
  EXPECT_GT(value, 0.0f);
  float unchangedVelocity = velocity;
  // A step of zero time must leave both value and velocity exactly as they were.
  EXPECT_EQ(mathf::smoothDamp(value, 1000, velocity, 0.1f, 5, 0), value);
  EXPECT_EQ(velocity, unchangedVelocity);
}

}  // namespace
}  // namespace th
