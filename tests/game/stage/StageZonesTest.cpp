/*
 * Checks the stage's trigger zones, the scripted test route and the checkpoint saver. The Zones
 * tests run with physics and push tagged boxes through triggers at the origin. The Checkpoint
 * tests need no physics: they step game time in 0.1 s frames, read the pref keys the saver writes,
 * and imitate a scene reload by destroying the truck and saver and creating them again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/host/RecordingHost.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/Trailer.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/stage/GameEngine.h"
#include "game/stage/GameSaver.h"
#include "game/stage/StageZones.h"
#include "game/stage/TruckTestRoute.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

class Zones : public ::testing::Test {
protected:
  Zones() { tw->createObject("ClientIdeMessage").addComponent<ClientIdeMessage>(); }

  // The smallest engine a finish can work on: a hidden passed screen and a stage limit. The screen
  // is also kept in passed for the checks.
  GameEngine& stage() {
    th::GameObject& canvas = tw->createObject("Canvas");
    passed = &tw->createObject("Passed", &canvas.transform());
    passed->setActive(false);
    auto& engine = canvas.addComponent<GameEngine>();
    engine.PassedObj = th::Ref<th::GameObject>(passed);
    engine.MaxStage = 3;
    return engine;
  }

  /// A kinematic box that the test moves through the zones.
  th::GameObject& mover(const char* tag) {
    th::GameObject& o = tw->createObject(tag);
    o.setTag(tag);
    o.addComponent<th::BoxCollider>();
    // Kinematic, so that neither gravity nor contacts move the box and its position is the one the
    // test sets.
    o.addComponent<th::Rigidbody>().isKinematic = true;
    // Starts 20 units in front of the origin, clear of the zones there.
    o.transform().setPosition({0, 0, -20});
    return o;
  }

  void moveTo(th::GameObject& o, float z) {
    o.transform().setPosition({0, 0, z});
    // Gives physics a few frames to notice the overlap before the test checks it.
    tw.frames(3);
  }

  th::testing::TestWorld tw{{.physics = true}};
  th::GameObject* passed = nullptr;
};

TEST_F(Zones, FinishZoneFiresOnceAndOnlyForThePlayer) {
  stage();
  th::GameObject& zone = tw->createObject("Finish");
  zone.addComponent<th::BoxCollider>().isTrigger = true;
  auto& finisher = zone.addComponent<LevelFinisher>();
  th::GameObject& trunk = mover("Trunk");
  th::GameObject& truck = mover("Player");
  tw.frames(2);
  // The trunk enters first: it has a collider and a body like the truck, so only its tag can be
  // the reason that nothing fires.
  moveTo(trunk, 0);
  EXPECT_FALSE(finisher.once);
  moveTo(truck, 0);
  // Leaving and entering again would fire the trigger a second time if once did not hold it back.
  moveTo(truck, 20);
  moveTo(truck, 0);
  EXPECT_TRUE(finisher.once);
  EXPECT_TRUE(passed->activeSelf());
  EXPECT_EQ(tw.host().count("TestADShowNative"), 1) << "the win is reported once";
}

TEST_F(Zones, FailZoneHidesItselfAndFailsOnce) {
  auto& engine = stage();
  th::GameObject& failed = tw->createObject("Failed");
  failed.setActive(false);
  engine.FailedObj = th::Ref<th::GameObject>(failed);
  th::GameObject& zone = tw->createObject("Fail");
  zone.addComponent<th::BoxCollider>().isTrigger = true;
  auto& fail = zone.addComponent<FailZone>();
  th::GameObject& truck = mover("Player");
  tw.frames(2);
  moveTo(truck, 0);
  moveTo(truck, 20);
  moveTo(truck, 0);
  EXPECT_TRUE(fail.once);
  // Outlasts the fail wait of about two seconds, after which the screen appears and the host is
  // told.
  tw.gameSeconds(2.5);
  EXPECT_TRUE(failed.activeSelf());
  EXPECT_EQ(tw.host().count("TestADShowNative"), 1);
}

TEST_F(Zones, CarFreerMakesTheTruckARootKeepingItsPose) {
  th::GameObject& holder = tw->createObject("Holder");
  holder.transform().setPosition({5, 0, 0});
  th::GameObject& truck = tw->createObject("Truck", &holder.transform());
  truck.setTag("Player");
  truck.transform().setLocalPosition({1, 2, 3});
  tw->createObject("Freer").addComponent<CarFreer>();
  // No frame is run in between: the truck is freed as soon as the component is added. Its world
  // position stays 5 + 1 = 6 along x.
  EXPECT_EQ(truck.transform().parent(), nullptr);
  EXPECT_EQ(truck.transform().position(), (th::Vector3{6, 2, 3}));
}

TEST_F(Zones, TestRouteDrivesIntoTheFinish) {
  std::ostringstream out;
  // A result of 0 means the route succeeded; its printed report becomes the failure message
  // otherwise.
  EXPECT_EQ(runTruckTestRoute(*tw, out), 0) << out.str();
  EXPECT_NE(out.str().find("Stage result: finished"), std::string::npos);
  EXPECT_NE(out.str().find("heat="), std::string::npos);
}

class Checkpoint : public ::testing::Test {
protected:
  static constexpr float kFrame = 0.1f;

  // Builds a truck with its trailers as children, in the given order, so that child(i) is the i-th
  // name. The default pitch of 3 degrees is one at which the saver takes a snapshot.
  th::GameObject& truck(float pitch = 3, std::initializer_list<const char*> trailers = {"LogTrailer", "PoleTrailer"}) {
    th::GameObject& t = tw->createObject("Truck");
    t.setTag("Player");
    t.transform().setLocalEulerAngles({pitch, 20, 0});
    for (const char* name : trailers) {
      th::GameObject& trailer = tw->createObject(name, &t.transform());
      trailer.transform().setLocalPosition({0, 0, -8});
      // Without attaching itself at the start, the trailer remains a plain child whose local pose
      // the test controls.
      trailer.addComponent<th::Trailer>().attachOnStart = false;
    }
    return t;
  }

  th::Prefs& prefs() { return tw->system<th::Prefs>(); }

  th::testing::TestWorld tw;
};

TEST_F(Checkpoint, NeverWrittenWhileTheTruckStandsStill) {
  truck();
  auto& saver = tw->createObject("Saver").addComponent<GameSaver>();
  // By 31 s the saver has taken a snapshot. It is held in memory only, and stored tells that it is
  // there.
  tw.gameSeconds(31, kFrame);
  EXPECT_TRUE(saver.stored);
  // Time for eight more attempts of 15 s, none of which may write while the truck has not moved.
  tw.gameSeconds(120, kFrame);
  EXPECT_FALSE(prefs().hasKey("PPX"));
  EXPECT_TRUE(saver.stored) << "the attempt repeats every 15 s";
}

TEST_F(Checkpoint, NoSnapshotUnlessLevel) {
  // 353 is 7 degrees the other way. Pitches of 3 and 355 are accepted in other tests, so the limit
  // lies below 7 on both sides, and a pitch of exactly 0 is refused too.
  for (float pitch : {7.0f, 20.0f, 353.0f, 0.0f}) {
    th::GameObject& t = truck(pitch);
    auto& saver = tw->createObject("Saver").addComponent<GameSaver>();
    tw.gameSeconds(35, kFrame);
    EXPECT_FALSE(saver.stored) << "pitch " << pitch;
    // The old truck and saver must be gone before the next round, which creates another object
    // tagged Player.
    tw->destroy(t);
    tw->destroy(saver.gameObject());
    tw.frames(1);
  }
}

TEST_F(Checkpoint, WrittenOnceMovedAwayAndRestoredWithTrailersAfterReload) {
  th::GameObject& t = truck(355);
  t.transform().setPosition({10, 1, 20});
  t.transform().child(1).setLocalPosition({0.5f, 0, -12});
  auto& saver = tw->createObject("Saver").addComponent<GameSaver>();
  tw.gameSeconds(31, kFrame);
  ASSERT_TRUE(saver.stored);
  // Six units away from the snapshot is far enough for it to be written at the next attempt, which
  // the 16 s below include.
  t.transform().setPosition({10, 1, 26});
  tw.gameSeconds(16, kFrame);
  ASSERT_TRUE(prefs().hasKey("PPX"));
  // The saved z is 20, the place of the snapshot, and not 26, where the truck stands when it is
  // written.
  EXPECT_FLOAT_EQ(prefs().getFloat("PPZ"), 20);
  EXPECT_NEAR(prefs().getFloat("PRX"), 355, 1e-3f);
  EXPECT_EQ(prefs().getInt("PoleTrailer"), 1);
  // The number after the name key is the trailer's child index, and the same number ends its pose
  // keys: PoleTrailer is 1, so its z is in TPZ1.
  EXPECT_FLOAT_EQ(prefs().getFloat("TPZ1"), -12);
  EXPECT_FALSE(saver.stored);

  // A reload that asked for the checkpoint: the scene comes back with its own poses.
  prefs().setInt("CheckPoint", 1);
  tw->destroy(t);
  tw->destroy(saver.gameObject());
  tw.frames(1);
  // The new truck has pitch 0, stands at the origin and has its trailers at -8, so every restored
  // value differs from the scene's own.
  th::GameObject& again = truck(0);
  tw->createObject("Saver").addComponent<GameSaver>();
  // Checked without running a frame: the saver restores the poses as soon as it is added.
  EXPECT_EQ(again.transform().position(), (th::Vector3{10, 1, 20}));
  EXPECT_NEAR(again.transform().localEulerAngles().x, 355, 1e-3f);
  EXPECT_EQ(again.transform().child(1).localPosition(), (th::Vector3{0.5f, 0, -12}));
  EXPECT_FALSE(prefs().hasKey("CheckPoint"));
  EXPECT_EQ(tw->time().timeScale, 1);
}

TEST_F(Checkpoint, TrailersSharingANameEachGetTheirOwnPoseBack) {
  const std::initializer_list<const char*> trailers = {"LogTrailer", "PoleTrailer", "LogTrailer"};
  th::GameObject& t = truck(3, trailers);
  // Gives each trailer its own pose: {0, 0, -8}, {1, 0, -16} and {2, 0, -24}, so a mix-up of the
  // two with the same name would show.
  for (int i = 0; i < 3; ++i) t.transform().child(i).setLocalPosition({static_cast<float>(i), 0, -8.0f * (i + 1)});
  auto& saver = tw->createObject("Saver").addComponent<GameSaver>();
  tw.gameSeconds(31, kFrame);
  t.transform().setPosition({0, 0, 10});
  tw.gameSeconds(16, kFrame);
  ASSERT_TRUE(prefs().hasKey("PPX"));
  // Both LogTrailers write this key, and index 2 replaces index 0. The name alone can therefore
  // not bring the first one back, and the checks below need a record for each trailer.
  EXPECT_EQ(prefs().getInt("LogTrailer"), 2) << "the name's own key still holds its later index";

  prefs().setInt("CheckPoint", 1);
  tw->destroy(t);
  tw->destroy(saver.gameObject());
  tw.frames(1);
  th::GameObject& again = truck(3, trailers);
  tw->createObject("Saver").addComponent<GameSaver>();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(again.transform().child(i).localPosition(), (th::Vector3{static_cast<float>(i), 0, -8.0f * (i + 1)}))
        << "trailer " << i;
}

TEST_F(Checkpoint, ASaveWithOnlyNameKeysStillRestores) {
  prefs().setInt("CheckPoint", 1);
  prefs().setFloat("PPX", 1);
  prefs().setInt("PoleTrailer", 1);
  // The name key leads to index 1 and so to TPZ1. The x and y keys are absent and count as 0,
  // which gives {0, 0, -20}.
  prefs().setFloat("TPZ1", -20);
  th::GameObject& t = truck();
  tw->createObject("Saver").addComponent<GameSaver>();
  EXPECT_EQ(t.transform().child(1).localPosition(), (th::Vector3{0, 0, -20}));
  EXPECT_EQ(t.transform().child(0).localPosition(), (th::Vector3{0, 0, -8})) << "no key: the scene pose stays";
}

TEST_F(Checkpoint, AValueThatIsNotANumberKeepsThatObjectsScenePoseAndTheRestRestores) {
  prefs().setInt("CheckPoint", 1);
  // One bad number rejects the whole pose of its object: the truck stays at {5, 1, 5} although PPZ
  // holds a usable 30. The infinite TPX0 does the same for LogTrailer, while PoleTrailer, whose
  // values are finite, is still restored.
  prefs().setFloat("PPX", std::numeric_limits<float>::quiet_NaN());
  prefs().setFloat("PPZ", 30);
  prefs().setInt("LogTrailer", 0);
  prefs().setFloat("TPX0", std::numeric_limits<float>::infinity());
  prefs().setInt("PoleTrailer", 1);
  prefs().setFloat("TPZ1", -20);
  th::GameObject& t = truck();
  t.transform().setPosition({5, 1, 5});
  tw->createObject("Saver").addComponent<GameSaver>();
  EXPECT_EQ(t.transform().position(), (th::Vector3{5, 1, 5}));
  EXPECT_EQ(t.transform().child(0).localPosition(), (th::Vector3{0, 0, -8}));
  EXPECT_EQ(t.transform().child(1).localPosition(), (th::Vector3{0, 0, -20}));
  EXPECT_TRUE(tw->log().contains("checkpoint of \"Truck\" holds a value that is not a number"));
  EXPECT_TRUE(tw->log().contains("checkpoint of \"LogTrailer\""));
  // The request is used up and time runs again even when part of the checkpoint was rejected.
  EXPECT_FALSE(prefs().hasKey("CheckPoint"));
  EXPECT_EQ(tw->time().timeScale, 1);
}

TEST_F(Checkpoint, NormalStartDiscardsTheOldCheckpoint) {
  // CheckPoint is not set here, so this start did not ask for a restore and the saved position is
  // deleted.
  prefs().setFloat("PPX", 4);
  truck();
  tw->createObject("Saver").addComponent<GameSaver>();
  EXPECT_FALSE(prefs().hasKey("PPX"));
}

}  // namespace
}  // namespace game
