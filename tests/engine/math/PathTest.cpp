/*
 * Checks sampling of a Catmull-Rom curve through a list of points, with t from 0 to 1 over the
 * whole path. Path results are compared with catmullRom called directly on the four points
 * expected to shape that segment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Path.h"
#include "tests/engine/math/MathTestUtil.h"

namespace th {
namespace {

using test::expectNear;

const std::vector<Vector3> kBend = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 30}};

TEST(CatmullRom, EndsAndJointsAreThePoints) {
  expectNear(catmullRomPoint(kBend, 0), kBend[0]);
  expectNear(catmullRomPoint(kBend, 1), kBend[3]);
  // t is spread evenly over the three segments, whatever their lengths.
  expectNear(catmullRomPoint(kBend, 1.0f / 3.0f), kBend[1]);
  expectNear(catmullRomPoint(kBend, 2.0f / 3.0f), kBend[2]);
}

TEST(CatmullRom, SegmentUsesTheFourPointsAroundIt) {
  // Three segments turn t = 0.5 into 1.5, the middle of the second one. Likewise 1/6 becomes 0.5,
  // the middle of the first.
  Vector3 mid = catmullRomPoint(kBend, 0.5f);
  expectNear(mid, catmullRom(kBend[0], kBend[1], kBend[2], kBend[3], 0.5f));
  // The first segment's outer point is the mirror of the second point.
  expectNear(catmullRomPoint(kBend, 1.0f / 6.0f),
             catmullRom(kBend[0] * 2.0f - kBend[1], kBend[0], kBend[1], kBend[2], 0.5f));
}

TEST(CatmullRom, TwoPointPathIsAStraightSegment) {
  const std::vector<Vector3> line = {{0, 0, 0}, {0, 0, 8}};
  expectNear(catmullRomPoint(line, 0), line[0]);
  // Mirrored outer points make the spacing even, so the curve is linear: a quarter of 8 is 2.
  expectNear(catmullRomPoint(line, 0.25f), {0, 0, 2});
  expectNear(catmullRomPoint(line, 1), line[1]);
}

TEST(CatmullRom, BeyondTheEndsExtrapolates) {
  const std::vector<Vector3> line = {{0, 0, 0}, {0, 0, 8}};
  expectNear(catmullRomPoint(line, 1.5f), {0, 0, 12});
  expectNear(catmullRomPoint(line, -0.5f), {0, 0, -4});
  // 1.1 * 3 = 3.3, which stays on the last segment with a local t of 1.3 instead of being clamped.
  expectNear(catmullRomPoint(kBend, 1.1f),
             catmullRom(kBend[1], kBend[2], kBend[3], kBend[3] * 2.0f - kBend[2], 1.3f));
}

TEST(CatmullRom, DegeneratePathsDoNotCrash) {
  const std::vector<Vector3> single = {{1, 2, 3}};
  expectNear(catmullRomPoint(single, 0.7f), single[0]);
  // No points gives the zero vector; a single point is returned whatever t is.
  expectNear(catmullRomPoint({}, 0.5f), Vector3::zero());
}

}  // namespace
}  // namespace th
