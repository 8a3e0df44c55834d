/*
 * Checks matrix building and inversion, then the camera maths that rests on them. The matrix tests
 * fix storage layout, transform order and clip range. The CameraTest cases build a view-projection
 * matrix from a pose and use it to go from world to viewport, back again, out along a ray and into
 * a culling frustum. Viewport points run from 0 to 1 across the view, with depth along the
 * camera's forward in z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Frustum.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Viewport.h"
#include "tests/engine/math/MathTestUtil.h"

namespace th {
namespace {

using test::expectNear;
using test::kTol;

void expectNear(const Matrix4& actual, const Matrix4& expected, float tol) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual.m[i], expected.m[i], tol) << "element " << i;
  }
}

TEST(Matrix4, ColumnMajorLayout) {
  Matrix4 t = Matrix4::translation({1, 2, 3});
  // Columns are stored one after another, so row r, column c sits at m[c * 4 + r]. The translation
  // is column 3, which puts its x at m[12], also read as at(0, 3).
  EXPECT_EQ(t.m[12], 1);
  EXPECT_EQ(t.m[13], 2);
  EXPECT_EQ(t.m[14], 3);
  EXPECT_EQ(t.at(0, 3), 1);
  expectNear(t.multiplyPoint({1, 1, 1}), {2, 3, 4});
  // A vector is a direction, so the translation must not touch it.
  expectNear(t.multiplyVector({1, 1, 1}), {1, 1, 1});
  EXPECT_EQ(t.transpose().at(3, 0), 1);
}

TEST(Matrix4, TrsScalesThenRotatesThenMoves) {
  Matrix4 m = Matrix4::trs({10, 0, 0}, Quaternion::euler(0, 90, 0), {2, 2, 2});
  // Forward 1 scaled to 2, turned to the right, then moved by 10.
  expectNear(m.multiplyPoint3x4({0, 0, 1}), {12, 0, 0});
  // The product applies from right to left: scale, then rotation, then translation.
  Matrix4 composed = Matrix4::translation({10, 0, 0}) *
                     Matrix4::rotation(Quaternion::euler(0, 90, 0)) * Matrix4::scale({2, 2, 2});
  expectNear(m, composed, kTol);
}

TEST(Matrix4, InverseRoundTrip) {
  Matrix4 m = Matrix4::trs({3, -2, 7}, Quaternion::euler(30, 45, 60), {1, 2, 0.5f});
  expectNear(m * m.inverse(), Matrix4::identity(), kTol);
  expectNear(m.inverse() * m, Matrix4::identity(), kTol);
  // A perspective matrix has a bottom row other than (0, 0, 0, 1), so this needs a full 4x4
  // inverse; one made only for scale, rotation and translation would fail.
  Matrix4 projection = Matrix4::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  expectNear(projection * projection.inverse(), Matrix4::identity(), kTol);
  // A zero scale on y cannot be undone. The result is then a default Matrix4, compared exactly.
  EXPECT_EQ(Matrix4::scale({1, 0, 1}).inverse(), Matrix4{});
}

TEST(Matrix4, ViewIsTheInverseCameraPose) {
  Vector3 position{5, 2, -3};
  Quaternion rotation = Quaternion::euler(10, 200, -5);
  expectNear(Matrix4::view(position, rotation),
             Matrix4::trs(position, rotation, Vector3::one()).inverse(), kTol);
  // A point one metre along the camera's forward lies at view (0, 0, 1).
  expectNear(Matrix4::view(position, rotation).multiplyPoint3x4(position + rotation.forward()),
             {0, 0, 1});
}

TEST(Matrix4, PerspectiveMapsNearAndFarToClipRange) {
  constexpr float kNear = 0.5f;
  constexpr float kFar = 100;
  Matrix4 p = Matrix4::perspective(90, 2, kNear, kFar);
  // After the divide by w, the near plane lands at z = -1 and the far plane at z = 1.
  EXPECT_NEAR(p.multiplyPoint({0, 0, kNear}).z, -1, kTol);
  EXPECT_NEAR(p.multiplyPoint({0, 0, kFar}).z, 1, kTol);
  // 90 degrees vertically: at depth 10 the top edge is y = 10, the right edge x = 20.
  expectNear(p.multiplyPoint({20, 10, 10}), {1, 1, p.multiplyPoint({0, 0, 10}).z});
  Matrix4 o = Matrix4::ortho(-4, 4, -2, 2, 1, 11);
  // The box spans 8 by 4 and depths 1 to 11, so its right, bottom, near corner maps to (1, -1,
  // -1).
  expectNear(o.multiplyPoint({4, -2, 1}), {1, -1, -1});
  expectNear(o.multiplyPoint({0, 0, 11}), {0, 0, 1});
}

// Holds a camera pose that a test may change before projecting. The matrix is rebuilt on each
// call, so a new pose takes effect at once.
class CameraTest : public ::testing::Test {
protected:
  static constexpr float kFov = 60;
  static constexpr float kAspect = 16.0f / 9.0f;
  Vector3 position{0, 0, 0};
  Quaternion rotation = Quaternion::identity();

  Matrix4 viewProjection() const {
    // The view matrix is on the right so that points enter camera space before they are projected.
    return Matrix4::perspective(kFov, kAspect, 0.3f, 1000) * Matrix4::view(position, rotation);
  }
  Vector3 toViewport(Vector3 world) const {
    return worldToViewport(viewProjection(), position, rotation.forward(), world);
  }
};

TEST_F(CameraTest, PointStraightAheadIsViewportCentre) {
  expectNear(toViewport({0, 0, 25}), {0.5f, 0.5f, 25});
}

TEST_F(CameraTest, CornersAndSidesOfTheView) {
  // At depth 10 with 60 degrees vertically, half the view is 10 * tan(30) = 5.77 high and, times
  // the aspect, 10.26 wide.
  float halfHeight = 10 * std::tan(kFov * 0.5f * mathf::Deg2Rad);
  expectNear(toViewport({halfHeight * kAspect, halfHeight, 10}), {1, 1, 10});
  expectNear(toViewport({-halfHeight * kAspect, -halfHeight, 10}), {0, 0, 10});
  // Off to the left and outside: not clamped.
  EXPECT_LT(toViewport({-50, 0, 10}).x, 0.0f);
}

TEST_F(CameraTest, PointBehindIsMirroredWithNegativeDepth) {
  Vector3 ahead = toViewport({2, 1, 10});
  Vector3 behind = toViewport({2, 1, -10});
  EXPECT_NEAR(behind.z, -10, kTol);
  // Behind the camera w is negative, so the divide flips x and y about the centre: 0.597 ahead
  // becomes 0.403 behind. Callers must check z before trusting the position.
  EXPECT_NEAR(behind.x, 1 - ahead.x, kTol);
  EXPECT_NEAR(behind.y, 1 - ahead.y, kTol);
}

TEST_F(CameraTest, TurnedCameraAndRoundTrips) {
  position = {10, 5, -20};
  rotation = Quaternion::euler(20, 90, 0);
  Vector3 target = position + rotation.forward() * 40;
  expectNear(toViewport(target), {0.5f, 0.5f, 40});
  Vector3 world{30, 0, -18};
  Vector3 viewport = toViewport(world);
  // The tolerance is wider here because the way back goes through the inverse of a projection
  // spanning 0.3 to 1000.
  expectNear(viewportToWorld(viewProjection(), position, rotation.forward(), viewport), world,
             1e-2f);
  Ray ray = viewportPointToRay(viewProjection(), Vector2{0.5f, 0.5f});
  expectNear(ray.direction, rotation.forward());
  // The ray starts on the near plane, not at the camera. Through the centre of the view that is
  // exactly the near distance, 0.3.
  EXPECT_NEAR(Vector3::distance(ray.origin, position), 0.3f, 1e-3f);
}

TEST_F(CameraTest, FrustumCullsBoxesOutsideTheView) {
  Frustum frustum = Frustum::fromViewProjection(viewProjection());
  struct BoxCase {
    const char* name;
    Bounds box;
    bool visible;
  };
  // Boxes are given as centre and half size. The right edge at depth 50 is x = 51.3, so the
  // straddling box, from 49.3 to 53.3, is partly inside and must be kept.
  const BoxCase cases[] = {
      {"ahead", {{0, 0, 50}, {1, 1, 1}}, true},
      {"behind", {{0, 0, -50}, {1, 1, 1}}, false},
      {"far left", {{-200, 0, 50}, {1, 1, 1}}, false},
      {"straddling the right edge", {{50 * kAspect * 0.57735f, 0, 50}, {2, 2, 2}}, true},
      {"beyond the far plane", {{0, 0, 1100}, {10, 10, 10}}, false},
      {"around the camera", {{0, 0, 0}, {1, 1, 1}}, true},
      {"above the top", {{0, 100, 50}, {5, 5, 5}}, false},
  };
  for (const BoxCase& c : cases) {
    EXPECT_EQ(frustum.intersects(c.box), c.visible) << c.name;
  }
  EXPECT_TRUE(frustum.contains({0, 0, 10}));
  // In line with the view but closer than the near plane at 0.3.
  EXPECT_FALSE(frustum.contains({0, 0, 0.1f}));
}

}  // namespace
}  // namespace th
