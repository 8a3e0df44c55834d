/*
 * Builds the whole game world on a temporary data folder, with silent audio and a recording host,
 * and compares the JSON status with the world's own state. Each test sets preferences, loads a
 * scene and steps some frames before reading the status. The menu test covers the values reported
 * with no level open, and the level test those of a running stage.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSetup.h"
#include "app/StatusReport.h"
#include "engine/core/World.h"
#include "engine/host/RecordingHost.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/stage/GameEngine.h"

namespace app {
namespace {

class StatusReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Starts from an empty folder even if an earlier process with the same id left one behind.
    std::filesystem::remove_all(dataDir);
    world.log().setSink([](const th::LogLine&) {});
    setUpGameWorld(world,
                   GameSetupDef{dataDir, th::AudioSystem::Backend::Silent, std::make_unique<th::RecordingHost>()});
  }
  void TearDown() override {
    // The world quits before its folder is deleted, so anything written on quitting is removed
    // too.
    world.quit();
    std::filesystem::remove_all(dataDir);
  }
  // Parsing throws on malformed JSON, so a broken report fails the test by itself.
  nlohmann::json status() { return nlohmann::json::parse(statusJson(world)); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(1.0f / 60.0f);
  }

  // Declared before the world, so the path outlives it on destruction.
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                        ("timberhaul-status-" + std::to_string(::getpid()));
  th::World world;
};

TEST_F(StatusReportTest, OutsideALevelThereIsNoStageAndNoTruck) {
  world.system<th::Prefs>().setInt(game::keys::kPelkoCoins, 250);
  world.system<th::Prefs>().setInt(game::keys::kStage, 4);
  world.system<th::SceneManager>().loadScene(game::scenes::kMenu);
  frames(3);
  const nlohmann::json s = status();
  EXPECT_EQ(s["scene"], world.system<th::SceneManager>().sceneName(game::scenes::kMenu));
  EXPECT_EQ(s["frames"], 3);
  EXPECT_EQ(s["coins"], 250);
  // The stage preference was set to 4 above, yet the menu reports -1: a saved stage does not count
  // as an open one.
  EXPECT_EQ(s["stage"], -1);
  EXPECT_EQ(s["stagePassed"], false);
  EXPECT_EQ(s["promotion"], false);
  EXPECT_TRUE(s["truck"].is_null());

  world.system<th::SceneManager>().loadScene(game::scenes::kMenu);
  frames(3);
  EXPECT_EQ(status()["promotion"], true) << "the cross-promotion card opens at the menu's second start";
}

TEST_F(StatusReportTest, InALevelItNamesTheStageTheTruckAndThePassedScreen) {
  world.system<th::Prefs>().setInt(game::keys::kStage, 1);
  world.system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  frames(5);
  nlohmann::json s = status();
  EXPECT_EQ(s["scene"], world.system<th::SceneManager>().sceneName(game::scenes::kFirstLevel));
  EXPECT_EQ(s["stage"], 1);
  EXPECT_EQ(s["stagePassed"], false);
  th::GameObject* truck = world.findWithTag(game::GameEngine::kPlayerTag);
  ASSERT_NE(truck, nullptr);
  // The expected position comes from the rigid body's stepped position, so the report must agree
  // with the physics state.
  const th::Vector3 at = truck->getComponent<th::Rigidbody>()->steppedPosition();
  // Type and size are asserted first, because the indexing below needs an array of three.
  ASSERT_TRUE(s["truck"].is_array());
  ASSERT_EQ(s["truck"].size(), 3u);
  EXPECT_FLOAT_EQ(s["truck"][0].get<float>(), at.x);
  EXPECT_FLOAT_EQ(s["truck"][1].get<float>(), at.y);
  EXPECT_FLOAT_EQ(s["truck"][2].get<float>(), at.z);

  // Switching the object on is enough, with no frame stepped in between: the report reads the
  // current state at the moment of the call.
  world.findObjectOfType<game::GameEngine>()->PassedObj->setActive(true);
  EXPECT_EQ(status()["stagePassed"], true);
}

}  // namespace
}  // namespace app
