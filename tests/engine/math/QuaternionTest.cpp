/*
 * Checks rotations against a table of worked Euler angles, then tests composition, blending and
 * the ways to build a rotation from directions or an axis. The table fixes the conventions the
 * other tests lean on: a yaw of 90 turns forward (+Z) to right (+X), and a pitch of 90 turns
 * forward to down. Results are mostly judged by where they send a direction or by the angle
 * between rotations, since a quaternion and its negative mean the same turn.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestUtil.h"

namespace th {
namespace {

using test::expectNear;
using test::kTol;

// One input with its expected quaternion, turned axes and angles read back. The read-back lies
// from 0 up to 360, so -10 returns as 350 and -5 as 355.
struct EulerRow {
  Vector3 euler;
  Quaternion quaternion;
  Vector3 forward, up, right, readBack;
};

// The worked Euler table of the engine frame.
const EulerRow kEulerTable[] = {
    {{0, 90, 0}, {0, 0.7071f, 0, 0.7071f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 90, 0}},
    {{90, 0, 0}, {0.7071f, 0, 0, 0.7071f}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}, {90, 0, 0}},
    {{0, 0, 90}, {0, 0, 0.7071f, 0.7071f}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 90}},
    {{30, 45, 60},
     {0.3919f, 0.2006f, 0.3604f, 0.8224f},
     {0.6124f, -0.5000f, 0.6124f},
     {-0.4356f, 0.4330f, 0.7891f},
     {0.6597f, 0.7500f, -0.0474f},
     {30, 45, 60}},
    {{-10, 0, 0},
     {-0.0872f, 0, 0, 0.9962f},
     {0, 0.1736f, 0.9848f},
     {0, 0.9848f, -0.1736f},
     {1, 0, 0},
     {350, 0, 0}},
    {{0, -30, 0},
     {0, -0.2588f, 0, 0.9659f},
     {-0.5000f, 0, 0.8660f},
     {0, 1, 0},
     {0.8660f, 0, 0.5000f},
     {0, 330, 0}},
    {{10, 200, -5},
     {0.0579f, -0.9795f, 0.0782f, 0.1766f},
     {-0.3368f, -0.1736f, -0.9254f},
     {-0.1411f, 0.9811f, -0.1327f},
     {-0.9309f, -0.0858f, 0.3549f},
     {10, 200, 355}},
    {{45, 0, 0},
     {0.3827f, 0, 0, 0.9239f},
     {0, -0.7071f, 0.7071f},
     {0, 0.7071f, 0.7071f},
     {1, 0, 0},
     {45, 0, 0}},
};

TEST(Quaternion, EulerTable) {
  for (const EulerRow& row : kEulerTable) {
    SCOPED_TRACE(testing::Message() << "euler " << row.euler.x << ", " << row.euler.y << ", "
                                    << row.euler.z);
    Quaternion q = Quaternion::euler(row.euler);
    // Checks the sign of the quaternion too, not just the rotation it stands for.
    expectNear(q, row.quaternion);
    expectNear(q.forward(), row.forward);
    expectNear(q.up(), row.up);
    expectNear(q.right(), row.right);
    expectNear(q.eulerAngles(), row.readBack);
    // Rotating the forward vector must agree with the forward() accessor.
    expectNear(q * Vector3::forward(), row.forward);
  }
}

TEST(Quaternion, EulerReadBackAtGimbalLockFoldsZIntoY) {
  // At a pitch of 90, yaw and roll turn about the same vertical line in opposite senses, so only
  // 30 - 20 = 10 can be recovered: the read-back is (90, 10, 0).
  Vector3 readBack = Quaternion::euler(90, 30, 20).eulerAngles();
  EXPECT_NEAR(readBack.x, 90, 1e-3f);
  EXPECT_NEAR(readBack.z, 0, 1e-3f);
  // The read-back must name the same rotation.
  EXPECT_NEAR(Quaternion::angle(Quaternion::euler(readBack), Quaternion::euler(90, 30, 20)), 0,
              1e-2f);
  // Looking straight up, yaw and roll add instead. The pitch of -90 is reported as 270.
  Vector3 down = Quaternion::euler(-90, 0, 45).eulerAngles();
  EXPECT_NEAR(down.x, 270, 1e-3f);
  EXPECT_NEAR(down.z, 0, 1e-3f);
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
  Quaternion yaw = Quaternion::euler(0, 90, 0);
  Quaternion pitch = Quaternion::euler(90, 0, 0);
  // Pitch first turns forward into down, which yaw leaves alone.
  expectNear((yaw * pitch) * Vector3::forward(), Vector3::down());
  // Yaw first turns forward into right, which pitch about X leaves alone.
  expectNear((pitch * yaw) * Vector3::forward(), Vector3::right());
  // The inverse on the left undoes the rotation applied just before it.
  expectNear(Quaternion::inverse(yaw) * (yaw * Vector3{1, 2, 3}), {1, 2, 3});
}

TEST(Quaternion, AngleBetweenRotations) {
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 90, 0)), 90, kTol);
  // 270 degrees one way is 90 the other: never beyond 180.
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 270, 0)), 90, kTol);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 180, 0)), 180, kTol);
  EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 10, 0), Quaternion::euler(0, 10, 0)), 0,
              kTol);
}

TEST(Quaternion, InterpolationClampsAndTakesTheShortWay) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::euler(0, 90, 0);
  Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
  // Runs both blends through the same checks. The list needs one function type, so adding an
  // overload of either would stop this from compiling.
  for (auto blend : {&Quaternion::slerp, &Quaternion::lerp}) {
    // t = 1.5 is held at 1 and t = -1 at 0, giving the end rotations.
    expectNear(blend(a, b, 1.5f).forward(), Vector3::right());
    expectNear(blend(a, b, -1).forward(), Vector3::forward());
    // The same rotation written negated must still blend through 45 degrees, not 225.
    EXPECT_NEAR(Quaternion::angle(a, blend(a, negatedB, 0.5f)), 45, kTol);
    Vector3 halfway = blend(a, negatedB, 0.5f).forward();
    EXPECT_GT(halfway.x, 0.0f);
    EXPECT_GT(halfway.z, 0.0f);
  }
  // Only slerp is tested away from the middle, because it alone turns at a constant rate: a
  // normalised linear blend would give about 21.6 degrees here.
  EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, b, 0.25f)), 22.5f, kTol);
}

TEST(Quaternion, RotateTowardsStopsAtTarget) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::angle(a, Quaternion::rotateTowards(a, b, 30)), 30, kTol);
  // A step of 120 exceeds the 90 left, so the target itself comes back, compared exactly.
  EXPECT_EQ(Quaternion::rotateTowards(a, b, 120), b);
}

TEST(Quaternion, LookRotationRoundTrip) {
  // None of these is vertical, so the world up is usable for levelling. Some are not unit length,
  // hence the normalized() in the comparison.
  const Vector3 directions[] = {{1, 0, 0}, {0.3f, -0.5f, 0.8f}, {-2, 1, -3}, {0, 0, -1}};
  for (Vector3 direction : directions) {
    SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.y << ", " << direction.z);
    Quaternion q = Quaternion::lookRotation(direction);
    expectNear(q.forward(), direction.normalized());
    // Up stays in the vertical plane through forward, on the world-up side: no roll.
    EXPECT_NEAR(q.right().y, 0, kTol);
    EXPECT_GT(q.up().y, 0.0f);
  }
  // Looking along the up vector leaves the roll undefined, so only forward is checked.
  expectNear(Quaternion::lookRotation(Vector3::up()).forward(), Vector3::up());
  EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
  // The up hint is at right angles to forward here, so it must be met exactly rather than just
  // leaned towards.
  Quaternion rolled = Quaternion::lookRotation(Vector3::forward(), Vector3::right());
  expectNear(rolled.up(), Vector3::right());
}

TEST(Quaternion, FromToRotation) {
  Vector3 from{1, 0, 0};
  // Includes the opposite direction, where the cross product is zero and gives no axis, and the
  // same direction, which needs no turn.
  const Vector3 targets[] = {{0, 0, 1}, {0, 1, 1}, {-1, 0, 0}, {1, 0, 0}};
  for (Vector3 to : targets) {
    expectNear(Quaternion::fromToRotation(from, to) * from, to.normalized());
  }
}

TEST(Quaternion, AngleAxisMatchesEulerAboutAxes) {
  expectNear(Quaternion::angleAxis(90, Vector3::up()), Quaternion::euler(0, 90, 0));
  // The axis has length 2 and must act like a unit axis. A zero axis names no direction and gives
  // the identity.
  expectNear(Quaternion::angleAxis(90, {0, 0, 2}) * Vector3::right(), Vector3::up());
  EXPECT_EQ(Quaternion::angleAxis(45, Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace th
