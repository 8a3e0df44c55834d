/*
 * Checks the test for points inside tree crowns and the camera clearance that depends on it. The
 * first test asks a Foliage directly about points in and around its shapes. The others build a
 * ChaseScene, where a SmoothFollow holds the camera behind a pivot and a CamClearance moves it out
 * of crowns and ground, run five frames and look at where the camera ended up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Terrain.h"
#include "game/camera/CamClearance.h"
#include "game/camera/Foliage.h"
#include "game/camera/SmoothFollow.h"
#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

/// A pine-like crown: a cone from 2 m up to its tip at 7 m, 3 m across its base.
const CrownPart kCone{CrownPart::Shape::Cone, {0, 4.5f, 0}, 3, 5};

TEST(Foliage, HoldsPointsInsideItsConesAndSpheresAtTheTreesScale) {
  th::testing::TestWorld tw;
  th::GameObject& tree = tw->createObject("Pine");
  auto& foliage = tree.addComponent<Foliage>();
  foliage.parts = {kCone, {CrownPart::Shape::Sphere, {0, 9, 0}, 1, 0}};
  struct Case {
    th::Vector3 at;
    float margin;
    bool inside;
  };
  // The cone narrows from 3 at y 2 to nothing at y 7. At 2.1 it reaches 2.94, so 2.8 is inside; at
  // 6 it reaches only 0.6. A point at 7.2 is above the tip but within a margin of 0.3. The sphere
  // spans y 8 to 10.
  const std::vector<Case> cases = {
      {{0, 4.5f, 0}, 0, true},    {{2.8f, 2.1f, 0}, 0, true},  {{2.8f, 6, 0}, 0, false},
      {{0, 7.2f, 0}, 0, false},   {{0, 7.2f, 0}, 0.3f, true},  {{0, 1.5f, 0}, 0, false},
      {{0.5f, 9.5f, 0}, 0, true}, {{0, 10.5f, 0}, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(foliage.contains(c.at, c.margin), c.inside) << c.at.x << " " << c.at.y;
  tree.transform().setLocalScale(th::Vector3::one() * 2);
  tree.transform().setPosition({10, 0, 0});
  EXPECT_TRUE(foliage.contains({10, 13, 0})) << "a tree twice as tall has its tip at 14 m";
  EXPECT_FALSE(foliage.contains({0, 4.5f, 0})) << "the crown moved with its tree";
}

/// A chase camera 6 m behind a point 3 m above flat ground at `groundHeight`.
struct ChaseScene {
  explicit ChaseScene(float groundHeight) {
    th::GameObject& ground = tw->createObject("Terrain");
    // The terrain is 100 m wide from this corner, so the scene stands at its middle.
    ground.transform().setPosition({-50, 0, -50});
    ground.addComponent<th::Terrain>().setHeights(2, 100, std::vector<float>(4, groundHeight));
    pivot = &tw->createObject("CamFollower");
    pivot->transform().setPosition({0, 3, 0});
    camera = &tw->createObject("Main Camera");
    auto& follow = camera->addComponent<SmoothFollow>();
    follow.target = th::Ref<th::GameObject>(*pivot);
    follow.distance = 6;
    follow.height = 0;
    // The camera starts where the follower wants it, so there is no approach to wait for.
    camera->transform().setPosition({0, 3, -6});
    camera->addComponent<CamClearance>();
  }
  th::Vector3 at() const { return camera->transform().position(); }

  th::testing::TestWorld tw;
  th::GameObject* pivot = nullptr;
  th::GameObject* camera = nullptr;
};

TEST(CamClearance, LeavesAClearCameraWhereTheFollowerPutIt) {
  ChaseScene s(0);
  s.tw.frames(5);
  EXPECT_NEAR(s.at().z, -6, 1e-3f);
  EXPECT_NEAR(s.at().y, 3, 1e-3f);
}

TEST(CamClearance, SlidesInOutOfACrownTowardsThePointItLooksAt) {
  ChaseScene s(0);
  th::GameObject& tree = s.tw->createObject("Pine");
  // The tree stands right under the camera. At the camera's height of 3 m its crown reaches 2.4 m
  // out, so the camera has to come in to about z -3.6.
  tree.transform().setPosition({0, 0, -6});
  tree.addComponent<Foliage>().parts = {kCone};
  s.tw.frames(5);
  EXPECT_FALSE(tree.getComponent<Foliage>()->contains(s.at())) << "z " << s.at().z;
  EXPECT_GT(s.at().z, -6) << "it moved in along its line";
  EXPECT_LT(s.at().z, 0);
}

TEST(CamClearance, RisesOutOfGroundThatBuriesEvenItsTarget) {
  // The ground at 4 m lies above the pivot at 3 m, so moving in towards the target cannot free the
  // camera and it has to rise.
  ChaseScene s(4);
  s.tw.frames(5);
  EXPECT_GE(s.at().y, 4 + CamClearance::kGroundClearance - 1e-3f);
}

}  // namespace
}  // namespace game::testing
