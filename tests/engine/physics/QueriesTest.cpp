/*
 * Checks the physics queries (raycast, raycastAll and sphereCast) and terrain collision against
 * small scenes built for each test. The tests place boxes or a terrain, advance the simulation one
 * step and only then query, so the colliders have been through a step before any ray meets them.
 * Expected distances follow from the box centres and full sizes, or from the terrain heights.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace th::testing {
namespace {

TEST_F(PhysicsTest, RaycastSkipsLayerTwoUnlessAskedAndReportsTriggersUnlessTold) {
  GameObject& hidden = box("Hidden", {0, 0, 5}, {1, 1, 1});
  hidden.setLayer(2);
  box("Zone", {0, 0, 10}, {1, 1, 1}, true);
  box("Wall", {0, 0, 15}, {1, 1, 1});
  steps(1);
  struct Case {
    uint32_t mask;
    QueryTriggers triggers;
    const char* expected;
  };
  // The three boxes lie on one ray, so the nearest name returned shows what was skipped. The
  // default mask drops layer 2 and so Hidden at z 5; ignoring triggers as well drops Zone at z 10
  // and leaves Wall.
  for (const Case& c : {Case{kDefaultRaycastLayers, QueryTriggers::Collide, "Zone"},
                        Case{kDefaultRaycastLayers, QueryTriggers::Ignore, "Wall"},
                        Case{kAllLayers, QueryTriggers::Collide, "Hidden"}}) {
    auto hit = physics.raycast({0, 0, 0}, Vector3::forward(), mathf::Infinity, c.mask, c.triggers);
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit->collider->name(), c.expected);
  }
  auto all = physics.raycastAll({0, 0, 0}, Vector3::forward());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->name(), "Zone");
  EXPECT_EQ(all[1].collider->name(), "Wall");
  // Wall is centred at z 15 and is 1 deep, so its near face is at 14.5.
  EXPECT_NEAR(all[1].distance, 14.5f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastReachesFarAndStopsAtItsLength) {
  box("Far", {0, 0, 3000}, {10, 10, 10});
  steps(1);
  auto far = physics.raycast({0, 0, 0}, Vector3::forward());
  ASSERT_TRUE(far);
  // The near face is half the depth before the centre: 3000 - 10 / 2 = 2995. The ray of length 100
  // below ends well short of it.
  EXPECT_NEAR(far->distance, 2995, 0.01f);
  EXPECT_NEAR(far->normal.z, -1, 1e-4f);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::forward(), 100));
  // A zero direction is answered with no hit.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::zero()));
}

TEST_F(PhysicsTest, RaycastIsExactAgainstALargeBox) {
  // A long static ground box: a wheel's suspension ray must land within millimetres, or a
  // resting truck bounces on it.
  box("Ground", {0, -1, 0}, {200, 2, 2000});
  steps(1);
  // The ground's top is at y 0, so a ray from y 1 travels exactly 1. The starts spread over x and
  // z, the furthest being (90, 630), still within the box's half sizes of 100 and 1000.
  for (float x : {0.0f, 1.3f, -47.0f, 90.0f}) {
    auto hit = physics.raycast({x, 1, x * 7}, Vector3::down(), 3);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.0f, 1e-3f) << "x = " << x;
    EXPECT_GT(hit->normal.y, 0.9999f);
  }
}

TEST_F(PhysicsTest, RaycastSkipsTheColliderItStartsInside) {
  // Room reaches from -2 to 2 on each axis, so the ray begins inside it.
  box("Room", {0, 0, 0}, {4, 4, 4});
  box("Wall", {0, 0, 10}, {1, 1, 1});
  steps(1);
  auto hit = physics.raycast({0, 0, 0}, Vector3::forward());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Wall");
}

TEST_F(PhysicsTest, SphereCastReportsHowFarTheCentreTravelled) {
  flatTerrain(2);
  steps(1);
  auto hit = physics.sphereCast({1, 10, 1}, 0.5f, Vector3::down(), 20);
  ASSERT_TRUE(hit);
  // The centre stops one radius above the terrain, at 2 + 0.5, having come 7.5 down from y 10. The
  // hit point is on the surface itself, at y 2.
  EXPECT_NEAR(hit->distance, 7.5f, 0.05f);
  EXPECT_NEAR(hit->point.y, 2, 0.05f);
  EXPECT_GT(hit->normal.y, 0.99f);
  // After 5 units the sphere's lowest point is at 4.5, still above the terrain.
  EXPECT_FALSE(physics.sphereCast({1, 10, 1}, 0.5f, Vector3::down(), 5));
}

TEST_F(PhysicsTest, QueriesCanIgnoreOneBody) {
  flatTerrain();
  GameObject& cart = box("Cart", {0, 1, 0}, {2, 1, 2});
  auto& body = cart.addComponent<Rigidbody>();
  body.isKinematic = true;
  steps(1);
  auto own = physics.raycast({0, 3, 0}, Vector3::down());
  ASSERT_TRUE(own);
  EXPECT_EQ(own->rigidbody, &body);
  // The same ray as before, now passing through the cart to the terrain beneath because its body
  // is in the ignore list.
  auto ground = physics.raycast({0, 3, 0}, Vector3::down(), mathf::Infinity, kDefaultRaycastLayers,
                                QueryTriggers::Collide, {&body});
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->collider->name(), "Terrain");
  EXPECT_NEAR(ground->point.y, 0, 1e-3f);
}

TEST_F(PhysicsTest, TerrainSamplesAndCollidesAtItsHeights) {
  GameObject& o = world.createObject("Hill");
  auto& t = o.addComponent<TerrainCollider>();
  t.resolution = 3;
  t.size = {20, 0, 20};
  // Only the middle of the 3 by 3 grid is raised. The samples are 10 apart, so x 5 lies halfway
  // between 0 and 4 and reads 2. The size's y is 0, yet the peak reads 4: heights are not scaled
  // by it.
  t.heights = {0, 0, 0, 0, 4, 0, 0, 0, 0};
  steps(1);
  EXPECT_NEAR(t.sampleHeight(10, 10), 4, 1e-4f);
  EXPECT_NEAR(t.sampleHeight(5, 10), 2, 1e-4f);
  auto hit = physics.raycast({10, 50, 10}, Vector3::down());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 4, 1e-3f);
  // These points lie between grid samples, where the result depends on how a cell is interpolated.
  // The sampled height and the collision surface must agree there, or objects would rest above or
  // below the height that is reported.
  for (Vector3 at : {Vector3{1, 0, 1}, Vector3{8, 0, 8}, Vector3{13, 0, 4}, Vector3{3, 0, 17}}) {
    auto probe = physics.raycast({at.x, 50, at.z}, Vector3::down());
    ASSERT_TRUE(probe);
    EXPECT_NEAR(probe->point.y, t.sampleHeight(at.x, at.z), 1e-3f) << at.x << ", " << at.z;
  }
}

TEST_F(PhysicsTest, BadTerrainIsLoggedAndCollidesWithNothing) {
  GameObject& o = world.createObject("Broken");
  auto& t = o.addComponent<TerrainCollider>();
  t.resolution = 4;
  // A resolution of 4 needs 16 heights, and only three are given.
  t.heights = {1, 2, 3};
  steps(1);
  EXPECT_TRUE(world.log().contains("TerrainCollider on 'Broken'"));
  EXPECT_FALSE(physics.raycast({1, 10, 1}, Vector3::down()));
}

}  // namespace
}  // namespace th::testing
