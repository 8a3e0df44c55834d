/*
 * Loads the Loading and Launch scenes and checks how long the bar takes, which host calls mark its
 * start and end, and which scene opens next. stepsUntilGoMain() stops the game clock and counts
 * 0.1 s frames until the host has been sent 144, so it also proves that loading runs on real time.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/common/PrefKeys.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

using th::HostCall;

class LoadingTest : public StageFixture, public ::testing::Test {
protected:
  static constexpr float kStep = 0.1f;

  th::Slider& bar() { return *tw->find("Slider")->getComponent<th::Slider>(); }
  // The count comes first, so that back() is not called on an empty list.
  bool loadEndSent() { return host().count("ADShowNative") > 0 && host().calls().back().args[0] == "144"; }

  /// Steps of 0.1 s real time, paused, until the loader asks for its next scene.
  int stepsUntilGoMain() {
    tw->time().timeScale = 0;
    int steps = 0;
    // The limit of 20 ends the loop if 144 is never sent; the callers' upper bound of 11 then
    // fails.
    while (!loadEndSent() && steps < 20) {
      tw.frames(1, kStep);
      ++steps;
    }
    return steps;
  }
};

TEST_F(LoadingTest, OpensLoadLevelPlusOneAfterTenOrElevenStepsWhilePaused) {
  struct Case {
    int loadLevel, position;
  };
  // A position with no scene, from a damaged store, opens the menu.
  for (const Case c : {Case{1, 2}, Case{2, 3}, Case{98, 2}, Case{-7, 2}, Case{INT_MAX, 2}}) {
    prefs().setInt(keys::kLoadLevel, c.loadLevel);
    tw->system<th::SceneManager>().loadScene("Loading");
    tw.frames(1);
    // Removes the 144 of the previous round, which would otherwise end the step count at once.
    host().clearCalls();
    tw.frames(1);
    EXPECT_FLOAT_EQ(tw->find("LoadBar")->getComponent<th::Image>()->fillAmount(), 1.0f);
    const int steps = stepsUntilGoMain();
    EXPECT_GE(steps, 10);
    EXPECT_LE(steps, 11);
    EXPECT_EQ(bar().value(), 1.0f);
    EXPECT_TRUE(tw->log().contains(std::to_string(c.loadLevel)));
    tw.frames(th::SceneManager::kPrepareFrames + 2, kStep);
    EXPECT_EQ(scenePosition(), c.position) << "LoadLevel " << c.loadLevel;
  }
}

TEST_F(LoadingTest, AnnouncesTheLoadingPlacementsAtStartAndEnd) {
  tw->system<th::SceneManager>().loadScene("Loading");
  host().clearCalls();
  tw.frames(1);
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"ADShowNative", {"102"}}}));
  stepsUntilGoMain();
  EXPECT_EQ(host().calls().back(), (HostCall{"ADShowNative", {"144"}}));
}

TEST_F(LoadingTest, TheFirstLaunchWritesTheStartValuesOnceAndOpensTheMenu) {
  tw->system<th::SceneManager>().loadScene("Launch");
  tw.frames(1);
  EXPECT_EQ(prefs().getInt(keys::kStartTimes), 1);
  EXPECT_EQ(prefs().getInt(keys::kSoundVolume), 1);
  EXPECT_EQ(prefs().getInt(keys::kMusicVolume), 1);
  const int steps = stepsUntilGoMain();
  EXPECT_GE(steps, 10);
  EXPECT_LE(steps, 11);
  tw.frames(1);
  EXPECT_EQ(sceneName(), "Menu");

  // kStartTimes is now stored, so the second launch has to keep these zeros instead of writing the
  // start value 1 again.
  prefs().setInt(keys::kSoundVolume, 0);
  prefs().setInt(keys::kMusicVolume, 0);
  tw->system<th::SceneManager>().loadScene("Launch");
  tw.frames(1);
  EXPECT_EQ(prefs().getInt(keys::kSoundVolume), 0);
  EXPECT_EQ(prefs().getInt(keys::kMusicVolume), 0);
}

}  // namespace
}  // namespace game::testing
