/*
 * Pins down the conventions of the vector maths: which way cross products and signed angles turn,
 * what zero vectors give, and where interpolation stops. Results that may round are compared
 * within a tolerance, while EXPECT_EQ marks those that must come out exact. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestUtil.h"

namespace th {
namespace {

using test::expectNear;
using test::kTol;

TEST(Vector3, AnglesAreUnsignedDegrees) {
  EXPECT_NEAR(Vector3::angle({0, 0, 1}, {1, 0, 1}), 45, kTol);
  EXPECT_NEAR(Vector3::angle({0, 0, 1}, {0, 0, -1}), 180, kTol);
  EXPECT_NEAR(Vector3::angle({0, 0, 1}, {0, 0, 5}), 0, kTol);
  EXPECT_EQ(Vector3::angle(Vector3::zero(), {1, 0, 0}), 0);
  EXPECT_NEAR(Vector2::angle({1, 0}, {-1, 1}), 135, kTol);
}

TEST(Vector3, CrossAndSignedAngleFollowTheFrame) {
  expectNear(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
  expectNear(Vector3::cross(Vector3::forward(), Vector3::right()), Vector3::up());
  // The sign follows the cross product: forward x right is up, the axis given here, so the turn
  // counts as +90. Towards left the cross product points down, which gives -90.
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, kTol);
  EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, kTol);
}

TEST(Vector3, NormalizedKeepsZeroAtZero) {
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  expectNear(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f});
  EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
}

TEST(Vector3, LerpClampsAndMoveTowardsNeverOvershoots) {
  expectNear(Vector3::lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  expectNear(Vector3::lerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
  expectNear(Vector3::moveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3});
  // One unit remains and the step allows three, so the result must be the target itself, exactly.
  EXPECT_EQ(Vector3::moveTowards({0, 0, 9}, {0, 0, 10}, 3), (Vector3{0, 0, 10}));
  EXPECT_EQ(Vector2::lerp({0, 0}, {4, 2}, -1), Vector2::zero());
}

TEST(Vector3, ProjectionsAndClamp) {
  Vector3 v{3, 4, 5};
  expectNear(Vector3::project(v, {0, 2, 0}), {0, 4, 0});
  expectNear(Vector3::projectOnPlane(v, Vector3::up()), {3, 0, 5});
  EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
  EXPECT_NEAR(Vector3::clampMagnitude(v, 2).magnitude(), 2, kTol);
  EXPECT_EQ(Vector3::clampMagnitude(v, 100), v);
  expectNear(Vector3::reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
}

TEST(Vector3, SmoothDampReachesTargetWithoutPassingIt) {
  Vector3 target{3, 0, 4};
  Vector3 value;
  Vector3 velocity;
  for (int i = 0; i < 300; ++i) {
    value = Vector3::smoothDamp(value, target, velocity, 0.2f, mathf::Infinity, 0.02f);
    // The offset from the target is projected on the target's own direction, so a positive dot
    // product means value went beyond it.
    ASSERT_LE(Vector3::dot(value - target, Vector3{3, 0, 4}), kTol) << "passed target at " << i;
  }
  expectNear(value, target, 1e-3f);
}

}  // namespace
}  // namespace th
