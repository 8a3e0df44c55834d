/*
 * Tests the helpers around the camera: bump avoidance, the fading of trees that block the view,
 * and flight along a path. Bumps are made by dropping a box onto the camera and watching the chase
 * point move sideways. The fading tests follow two components with separate clocks, one on the
 * tree and one on its leaves, and compare opacity across frame rates. The flight tests set a
 * two-point path and check position, direction and progress.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/camera/CamCast.h"
#include "game/camera/CamCaster.h"
#include "game/camera/TreeMatChanger.h"
#include "game/story/TextTrigger.h"
#include "tests/game/camera/CameraFixture.h"

namespace game::testing {
namespace {

using CamCoverTest = RigScene;

/// A static box the camera's sphere can bump into, placed on the camera.
th::GameObject& obstacleAtCamera(RigScene& s, const char* tag) {
  auto& box = s.w.createObject("Rock");
  box.setTag(tag);
  box.addComponent<th::BoxCollider>();
  // Placed where the camera is at this moment; the box does not follow when the camera moves on.
  box.transform().setPosition(s.camera->transform().position());
  return box;
}

TEST_F(CamCoverTest, BumpPushesTheChasePointAsideForThreeSecondsThenBack) {
  tw.frames(3);
  obstacleAtCamera(*this, "Untagged");
  tw.gameSeconds(0.5);
  const float aside = follower->transform().localPosition().x;
  // Half a second in, the chase point is still on its way: well off centre but short of the full
  // offset.
  EXPECT_GT(aside, 0.5f);
  EXPECT_LT(aside, CamCover::kAsideOffset);
  EXPECT_GT(rig->cover()->timer, 0);
  tw.gameSeconds(CamCover::kAsideSeconds + 4);
  EXPECT_LT(follower->transform().localPosition().x, aside);
}

TEST_F(CamCoverTest, TreesAndDialogueTriggersDoNotCountAsBumps) {
  tw.frames(3);
  obstacleAtCamera(*this, "Tree");
  // The second box carries no Tree tag, so only its TextTrigger can exempt it.
  obstacleAtCamera(*this, "Untagged").addComponent<TextTrigger>();
  tw.gameSeconds(0.5);
  EXPECT_EQ(rig->cover()->timer, 0);
  EXPECT_EQ(follower->transform().localPosition(), th::Vector3::zero());
}

TEST_F(CamCoverTest, SwitchedOffItPutsTheChasePointBackAtOnce) {
  tw.frames(3);
  // Sets up an avoidance in progress by hand, so the test needs no real bump.
  follower->transform().setLocalPosition({1, 0, 0});
  rig->cover()->timer = 2;
  rig->cover()->work = false;
  tw.frames(1);
  EXPECT_EQ(follower->transform().localPosition(), th::Vector3::zero());
  EXPECT_EQ(rig->cover()->timer, 0);
}

/// A truck at the origin facing +z, a camera behind it and a tree in between whose leaves carry the mesh.
struct SeeThroughScene : ::testing::Test {
  th::testing::TestWorld tw{{.physics = true}};
  th::World& w = tw.world;
  th::GameObject* tree = nullptr;
  th::GameObject* leaves = nullptr;

  SeeThroughScene() {
    th::World::CreationBatch batch(w);
    auto& truck = w.createObject("Truck");
    truck.setTag("Player");
    tree = &w.createObject("Pine");
    tree->setTag("Tree");
    tree->transform().setPosition({0, 1, -4});
    // The box reaches from y = -1 to 3 around z = -4. The line from the camera at (0, 1, -10) to
    // the truck at the origin passes there at y = 0.4, so the tree blocks it.
    tree->addComponent<th::BoxCollider>().size = {1, 4, 1};
    leaves = &w.createObject("Leaves", &tree->transform());
    leaves->addComponent<th::MeshRenderer>();
    auto& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<th::Camera>();
    camera.transform().setPosition({0, 1, -10});
    camera.addComponent<CamCaster>();
  }

  float alpha() { return leaves->getComponent<th::MeshRenderer>()->material().color().a; }
};

TEST_F(SeeThroughScene, BlockingTreeFadesToTwentyPercentAndIsOpaqueAgainAfterNineSeconds) {
  tw.gameSeconds(0.35);
  ASSERT_NE(tree->getComponent<TreeMatChanger>(), nullptr);
  EXPECT_EQ(tree->layer(), 2);
  tw.gameSeconds(1);
  EXPECT_NEAR(alpha(), MatChangeScr::kFadedAlpha, 0.01f);
  // This brings the total to 8.85 game seconds, with the fade still present; the next 0.6 make
  // 9.45, by which time it has removed itself.
  tw.gameSeconds(7.5);
  EXPECT_NE(leaves->getComponent<MatChangeScr>(), nullptr);
  tw.gameSeconds(0.6);
  EXPECT_EQ(leaves->getComponent<MatChangeScr>(), nullptr);
  EXPECT_EQ(alpha(), 1);
  // The tree's own mark outlives the leaves' fade, so for a while the leaves are opaque and the
  // tree is still on layer 2.
  EXPECT_EQ(tree->layer(), 2);
  // Out of the camera's line, so the check does not mark the tree again once it is back.
  w.findWithTag("Player")->transform().setPosition({50, 0, 0});
  tw.realSeconds(1);
  EXPECT_EQ(tree->getComponent<TreeMatChanger>(), nullptr);
  EXPECT_EQ(tree->layer(), 0);
}

/// Opacity of a fading mesh after a third of a second at `fps` frames per second.
float fadeAfterAThirdOfASecond(int fps) {
  th::testing::TestWorld tw;
  auto& mesh = tw.world.createObject("Leaves");
  auto& renderer = mesh.addComponent<th::MeshRenderer>();
  mesh.addComponent<MatChangeScr>();
  // All the rates used divide by three, giving 20, 5, 10 and 48 frames, so each run lasts exactly
  // a third of a second.
  tw.frames(fps / 3, 1.0f / static_cast<float>(fps));
  return renderer.material().color().a;
}

TEST(SeeThroughFade, ReachesTheSameOpacityAtEveryFrameRate) {
  const float at60 = fadeAfterAThirdOfASecond(60);
  EXPECT_LT(at60, 0.5f);
  // The sample must fall in the middle of the fade. Once fully faded, every frame rate would agree
  // and the comparison would prove nothing.
  EXPECT_GT(at60, MatChangeScr::kFadedAlpha);
  for (int fps : {15, 30, 144}) EXPECT_NEAR(fadeAfterAThirdOfASecond(fps), at60, 0.002f) << fps << " fps";
}

TEST_F(SeeThroughScene, MarkedTreeReturnsAfterTenRealSecondsEvenWhilePaused) {
  tw.gameSeconds(0.35);
  ASSERT_NE(tree->getComponent<TreeMatChanger>(), nullptr);
  // Stops game time only. The tree's mark counts real seconds and still expires, while the leaves'
  // fade waits on game time and stays.
  w.time().timeScale = 0;
  tw.realSeconds(TreeMatChanger::kLifeSeconds);
  EXPECT_EQ(tree->getComponent<TreeMatChanger>(), nullptr);
  EXPECT_EQ(tree->layer(), 0);
  EXPECT_NE(leaves->getComponent<MatChangeScr>(), nullptr);
}

TEST_F(SeeThroughScene, UntaggedObstacleIsLeftAlone) {
  // Retagged before the first frame, so no check ever sees it as a tree.
  tree->setTag("Untagged");
  tw.gameSeconds(1);
  EXPECT_EQ(tree->getComponent<TreeMatChanger>(), nullptr);
  EXPECT_EQ(tree->layer(), 0);
}

TEST(CamCastTest, TwoPointPathIsOneStraightSegmentLookedAlong) {
  th::testing::TestWorld tw;
  th::World& w = tw.world;
  auto& a = w.createObject("A");
  auto& b = w.createObject("B");
  b.transform().setPosition({10, 0, 0});
  auto& flyer = w.createObject("Flyer").addComponent<CamCast>();
  flyer.Path = {&a, &b};
  flyer.speed = 0.5f;
  tw.gameSeconds(1);
  // Progress is speed times seconds: 0.5 for one second is half the path, which puts the flyer
  // near x = 5.
  EXPECT_NEAR(flyer.percent, 0.5f, 0.01f);
  const th::Vector3 at = flyer.transform().position();
  EXPECT_NEAR(at.x, flyer.percent * 10, 1e-3f);
  EXPECT_NEAR(at.y, 0, 1e-4f);
  EXPECT_NEAR(th::Vector3::angle(flyer.transform().forward(), th::Vector3::right()), 0, 0.1f);

  auto& look = w.createObject("Look");
  look.transform().setPosition({5, 0, 10});
  flyer.LookAtTarget = &look;
  tw.frames(1);
  // Worked out after the frame, because the flyer has moved on during it and the direction must
  // start from its new position.
  const th::Vector3 toLook = (look.transform().position() - flyer.transform().position()).normalized();
  EXPECT_NEAR(th::Vector3::angle(flyer.transform().forward(), toLook), 0, 0.1f);
}

TEST(CamCastTest, PercentRunsOnPastTheEnd) {
  th::testing::TestWorld tw;
  th::World& w = tw.world;
  auto& a = w.createObject("A");
  auto& b = w.createObject("B");
  b.transform().setPosition({0, 0, 4});
  auto& flyer = w.createObject("Flyer").addComponent<CamCast>();
  flyer.Path = {&a, &b};
  flyer.speed = 1;
  tw.gameSeconds(1.5);
  EXPECT_GT(flyer.percent, 1.4f);
  // Progress is not held at 1: after 1.5 seconds the flyer has passed B at z = 4 and carries on
  // along the same line.
  EXPECT_GT(flyer.transform().position().z, 4.5f);
}

}  // namespace
}  // namespace game::testing
