/*
 * Presses the tree search button over trees at chosen distances and angles, then checks which get
 * markers, how long the markers last and where the camera looks. The LoggingScene fixture supplies
 * the truck, finder, winch and camera rig, and time moves only when a test steps tw by frames or
 * game seconds. A press either opens the search view, leaves it or lets go of a connected cable,
 * depending on the state it finds. Tests run a frame before the first press and place their trees
 * before searching.
 */
#include <gtest/gtest.h>

#include "game/camera/MainCamera.h"
#include "game/logging/TreeDetector.h"
#include "game/truck/Pulse.h"
#include "tests/game/logging/LoggingFixture.h"

namespace game::testing {
namespace {

using TreeSearchTest = LoggingScene;

// Looks only at direct children and keeps their order, so index 0 is the first marker in the
// container. The pointers are plain and markers get destroyed as frames pass, so tests call this
// again after stepping time.
std::vector<Targetter*> markers(const th::GameObject& container) {
  std::vector<Targetter*> found;
  for (th::Transform* child : container.transform().children())
    if (auto* t = child->gameObject().getComponent<Targetter>()) found.push_back(t);
  return found;
}

// All five trees enter Trees, but only those at 19 and 22 get markers: 26 is too far, and 80
// degrees to either side is too wide. Two frames later the marker at 22 is gone, because a marker
// lasts only while its tree is within 20.
TEST_F(TreeSearchTest, MarksTreesInReachAndKeepsOnlyThoseWithinTwenty) {
  tw.frames(1);
  th::GameObject& near = treeAhead(19);
  th::GameObject& middle = treeAhead(22);
  treeAhead(26);
  treeAhead(10, 80);
  treeAhead(10, -80);

  finder->TreeSearchButton();
  EXPECT_TRUE(finder->Searching);
  EXPECT_EQ(rig->Target.get(), camSearch);
  EXPECT_EQ(finder->Trees.size(), 5u);
  auto first = markers(*treePoints);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->WorldObject.get(), &near);
  EXPECT_EQ(first[1]->WorldObject.get(), &middle);
  EXPECT_NE(first[0]->gameObject().getComponent<buttondikkat>(), nullptr);

  tw.frames(2);
  auto lasting = markers(*treePoints);
  ASSERT_EQ(lasting.size(), 1u);
  EXPECT_EQ(lasting[0]->WorldObject.get(), &near);
  tw.gameSeconds(1);
  EXPECT_EQ(markers(*treePoints).size(), 1u);
}

// Viewport coordinates run from 0 to 1 while the anchored position is measured from the canvas
// centre, hence the 0.5 taken off. A tree at view.x = 0.75 would put its marker a quarter of the
// canvas width right of centre.
TEST_F(TreeSearchTest, MarkerSitsOnItsTreesProjectionOnTheCanvas) {
  tw.frames(1);
  th::GameObject& tree = treeAhead(12, 20);
  finder->TreeSearchButton();
  // Once the camera has settled on the search view, the marker's last frame saw the same view.
  tw.gameSeconds(6);
  auto found = markers(*treePoints);
  ASSERT_EQ(found.size(), 1u);
  auto* camera = findMainCamera(w);
  const th::Vector3 view = camera->worldToViewportPoint(tree.transform().position());
  const th::Vector2 at = found[0]->gameObject().getComponent<th::RectBox>()->anchoredPosition();
  EXPECT_NEAR(at.x, (view.x - 0.5f) * kCanvasWidth, 0.5f);
  EXPECT_NEAR(at.y, (view.y - 0.5f) * kCanvasHeight, 0.5f);
}

// Driving time adds up across pauses. 0.6 s and 0.3 s make 0.9 s, still searching even with a
// second of standing between them; another 0.2 s makes 1.1 s and ends it.
TEST_F(TreeSearchTest, DrivingMoreThanASecondInTotalEndsTheSearch) {
  truckBody->isKinematic = false;
  tw.frames(1);
  treeAhead(10);
  finder->TreeSearchButton();
  // Sets throttle and speed together, since throttle alone does not count as driving. The body
  // must be non-kinematic for the velocity to take effect.
  auto drive = [&](bool on, double seconds) {
    controller->gasInput = on ? 1.0f : 0.0f;
    truckBody->setVelocity(on ? th::Vector3{0, 0, 5} : th::Vector3::zero());
    tw.gameSeconds(seconds);
  };
  drive(true, 0.6);
  drive(false, 1.0);
  EXPECT_TRUE(finder->Searching);
  drive(true, 0.3);
  EXPECT_TRUE(finder->Searching);
  drive(true, 0.2);
  EXPECT_FALSE(finder->Searching);
  EXPECT_EQ(rig->Target.get(), camSol);
  tw.frames(3);
  EXPECT_TRUE(markers(*treePoints).empty());
  EXPECT_TRUE(treePoints->activeSelf());
}

// Full throttle is held for two seconds, twice the driving limit, yet the search goes on because
// no velocity is given.
TEST_F(TreeSearchTest, ThrottleWithoutSpeedDoesNotCount) {
  tw.frames(1);
  finder->TreeSearchButton();
  controller->gasInput = 1;
  tw.gameSeconds(2);
  EXPECT_TRUE(finder->Searching);
}

// The search is opened by the F key and closed by the button, so both inputs must reach the same
// toggle. Leaving switches the camera at once, but the three markers go one per frame (3, 2, 1,
// 0), and clean stays set until none is left.
TEST_F(TreeSearchTest, ButtonAgainInTheSearchViewLeavesItRemovingOneMarkerPerFrame) {
  tw.frames(1);
  treeAhead(8);
  treeAhead(12, 10);
  treeAhead(15, -10);
  input().injectKeyDown("f");
  tw.frames(1);
  EXPECT_TRUE(finder->Searching);
  ASSERT_EQ(markers(*treePoints).size(), 3u);

  finder->TreeSearchButton();
  EXPECT_FALSE(finder->Searching);
  EXPECT_TRUE(finder->clean);
  EXPECT_EQ(rig->Target.get(), camSol);
  tw.frames(1);
  EXPECT_EQ(markers(*treePoints).size(), 2u);
  tw.frames(1);
  EXPECT_EQ(markers(*treePoints).size(), 1u);
  tw.frames(2);
  EXPECT_FALSE(finder->clean);
  // Host calls are not cleared in this test, so the count covers both the press that opened the
  // view and the one that closed it.
  EXPECT_EQ(tw.host().count("ADShowNative"), 2);
}

// With a cable on, the press is used up by the release: no search starts and the hand returns to
// the wheel.
TEST_F(TreeSearchTest, ButtonWhileConnectedLetsGoOfTheCable) {
  tw.frames(1);
  connectTo(treeAhead(10));
  ASSERT_TRUE(winch->Connected);
  finder->TreeSearchButton();
  EXPECT_FALSE(winch->Connected);
  EXPECT_FALSE(finder->Searching);
  EXPECT_EQ(driver->Target.get(), wheelHold);
  EXPECT_NE(rig->Target.get(), camSearch);
}

TEST_F(TreeSearchTest, TappingAMarkerConnectsTheWinchToItsTree) {
  tw.frames(1);
  treeAhead(10);
  finder->TreeSearchButton();
  tw.frames(1);
  auto found = markers(*treePoints);
  ASSERT_EQ(found.size(), 1u);
  tw.host().clearCalls();
  // The listener holds a Ref and tests it, because the marker can be destroyed while the button
  // still keeps the callback.
  found[0]->gameObject().getComponent<th::Button>()->onClick.addListener([m = th::Ref<Targetter>(found[0])] {
    if (m) m->Connect();
  });
  found[0]->gameObject().getComponent<th::Button>()->press();
  EXPECT_EQ(tw.host().count("ADShowNative"), 1);
  // Connecting is delayed, so the test waits slightly past kConnectDelay before it looks at the
  // winch.
  tw.gameSeconds(Hooker::kConnectDelay + 0.05);
  EXPECT_TRUE(winch->Connected);
  EXPECT_EQ(winch->Tree.get(), changer->BrandTree.get());
  EXPECT_EQ(rig->Target.get(), camSol);
  tw.frames(3);
  EXPECT_TRUE(markers(*treePoints).empty());
  EXPECT_TRUE(treePoints->activeSelf());
}

// The marker must outlive its tree without using it. The half second after the tap leaves room for
// a delayed connection to show up.
TEST_F(TreeSearchTest, MarkerOfAVanishedTreeStaysAndDoesNothingWhenTapped) {
  tw.frames(1);
  th::GameObject& tree = treeAhead(10);
  finder->TreeSearchButton();
  tw.frames(1);
  w.destroy(tree);
  tw.frames(2);
  auto found = markers(*treePoints);
  ASSERT_EQ(found.size(), 1u);
  found[0]->Connect();
  tw.gameSeconds(0.5);
  EXPECT_FALSE(winch->Connected);
}

TEST_F(TreeSearchTest, TouchSensitiveTreeBecomesAPhysicsTreeOnTheTrucksFirstTouch) {
  tw.frames(1);
  th::GameObject& tree = standingTree({0, 0, 6}, "Birch");
  auto& volume = tree.addComponent<th::BoxCollider>();
  // As a trigger two units long centred on z = 6, the volume covers z from 5 to 7. Moving the
  // truck to z = 5.5 puts it inside, while the two frames before that show that the tree stays put
  // when untouched.
  volume.isTrigger = true;
  volume.size = {2, 2, 2};
  tree.addComponent<TreeDetector>();
  const th::Ref<th::GameObject> standing = tree;
  tw.frames(2);
  EXPECT_TRUE(standing);

  truck->transform().setPosition({0, 0, 5.5f});
  tw.frames(3);
  EXPECT_FALSE(standing);
  ASSERT_TRUE(changer->BrandTree);
  EXPECT_LT(th::Vector3::distance(changer->BrandTree->transform().position(), {0, 0, 6}), 1e-4f);
}

}  // namespace
}  // namespace game::testing
