/*
 * Checks the small value types for colour, rectangle, box and plane against worked values. Much of
 * it pins down what happens on an edge, which differs by type: a Rect leaves out its far edges,
 * while touching Bounds count as intersecting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathTestUtil.h"

namespace th {
namespace {

using test::expectNear;
using test::kTol;

TEST(Color, FromHex) {
  struct HexCase {
    std::string text;
    std::optional<Color> expected;
  };
  // Three or four digits are doubled, so the last two of "#FF80" become 0x88 = 136 and 0x00. A
  // missing #, a bad digit or another length gives nullopt.
  const HexCase cases[] = {
      {"#FF8000", Color::fromBytes(255, 128, 0)},
      {"#ff800080", Color::fromBytes(255, 128, 0, 128)},
      {"#0f0", Color::green()},
      {"#0000", Color::clear()},
      {"FF8000", std::nullopt},
      {"#FF80", Color::fromBytes(255, 255, 136, 0)},
      {"#GG8000", std::nullopt},
      {"#FF800", std::nullopt},
      {"", std::nullopt},
  };
  for (const HexCase& c : cases) {
    EXPECT_EQ(Color::fromHex(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Color, LerpClamps) {
  EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2), Color::white());
  Color half = Color::lerp(Color::black(), Color::white(), 0.5f);
  EXPECT_NEAR(half.r, 0.5f, kTol);
  EXPECT_EQ(half.a, 1);
}

TEST(Rect, ContainsAndOverlaps) {
  Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.center(), (Vector2{25, 40}));
  EXPECT_TRUE(r.contains({10, 20}));
  // The rectangle covers x from 10 up to but not including 40, so neighbours sharing an edge never
  // both claim a point.
  EXPECT_FALSE(r.contains({40, 30}));
  EXPECT_FALSE(r.contains({5, 30}));
  EXPECT_TRUE(r.overlaps({35, 55, 10, 10}));
  EXPECT_FALSE(r.overlaps({40, 20, 10, 10}));
  // A negative size runs back from the corner: 40 - 30 puts the left edge at 10.
  Rect flipped{40, 60, -30, -40};
  EXPECT_EQ(flipped.xMin(), 10);
  EXPECT_TRUE(flipped.contains({20, 30}));
}

TEST(Bounds, GrowsAndMeasures) {
  Bounds b = Bounds::fromMinMax({0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(b.center, (Vector3{1, 1, 1}));
  b.encapsulate(Vector3{4, -1, 1});
  EXPECT_EQ(b.min(), (Vector3{0, -1, 0}));
  EXPECT_EQ(b.max(), (Vector3{4, 2, 2}));
  // A box is centre and half size, so this one reaches z = 5 + 1 = 6.
  b.encapsulate(Bounds{{0, 0, 5}, {1, 1, 1}});
  EXPECT_EQ(b.max().z, 6);
  EXPECT_TRUE(b.contains({4, 2, 2}));
  EXPECT_FALSE(b.contains({4.1f, 2, 2}));
  expectNear(b.closestPoint({10, 0, 1}), {4, 0, 1});
  // The point is 3 beyond the box in x and 4 in y, and inside its z range, so 9 + 16.
  EXPECT_NEAR(b.sqrDistance({7, 6, 1}), 9 + 16, kTol);
  EXPECT_EQ(b.sqrDistance({1, 1, 1}), 0);
}

TEST(Bounds, IntersectsIncludesTouching) {
  Bounds a{{0, 0, 0}, {1, 1, 1}};
  EXPECT_TRUE(a.intersects({{2, 0, 0}, {1, 1, 1}}));
  EXPECT_FALSE(a.intersects({{2.1f, 0, 0}, {1, 1, 1}}));
  EXPECT_FALSE(a.intersects({{0, 0, -3}, {1, 1, 1}}));
}

TEST(Plane, RaycastAndDistance) {
  // The normal has length 2 and must be normalised; otherwise the distance below would be 6, not
  // 3.
  Plane ground = Plane::fromNormalAndPoint({0, 2, 0}, {0, 1, 0});
  EXPECT_NEAR(ground.distanceToPoint({5, 4, 5}), 3, kTol);
  EXPECT_FALSE(ground.side({0, 0, 0}));
  std::optional<float> hit = ground.raycast({{0, 11, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(*hit, 10, kTol);
  // A ray leading away from the plane gives no hit, and neither does the parallel one below.
  EXPECT_FALSE(ground.raycast({{0, 11, 0}, {0, 1, 0}}).has_value());
  EXPECT_FALSE(ground.raycast({{0, 11, 0}, {1, 0, 0}}).has_value());
  // The order of the points sets which way the normal faces; swapping the last two would turn it
  // down.
  Plane tri = Plane::fromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  expectNear(tri.normal, Vector3::up());
}

}  // namespace
}  // namespace th
