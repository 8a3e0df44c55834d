/*
 * Checks the registered content as a whole: registerContent fills the build list, and
 * runHeadlessDemo then plays through it and writes its calls to a stream. The tests read that
 * text, the return code and the scene left open at the end.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "content/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/LocalTime.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

TEST(ContentTest, TheBuildListHoldsTheFixedPositions) {
  th::testing::TestWorld tw;
  registerContent(*tw);
  auto& scenes = tw->system<th::SceneManager>();
  EXPECT_EQ(scenes.buildIndexOf("Menu"), game::scenes::kMenu);
  EXPECT_EQ(scenes.sceneName(game::scenes::kFirstLevel), "Level2");
  // Level scenes fill the positions from kFirstLevel up to kFirstLevel + kLevelSceneCount - 1, so
  // "Loading" may not come before the next one.
  EXPECT_GE(scenes.buildIndexOf("Loading"), game::scenes::kFirstLevel + kLevelSceneCount);
}

// The publisher calls are looked up one by one, so their order in the output isn't checked.
TEST(ContentTest, TheHeadlessRunFinishesAStageAndReachesTheNextThroughLoading) {
  th::testing::TestWorld tw;
  registerContent(*tw);
  std::ostringstream out;
  ASSERT_EQ(runHeadlessDemo(*tw, out), 0) << out.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("stage 1"), std::string::npos) << text;
  for (const char* call : {"onReady(\"\")", "ADShowNative(\"102\")", "ADShowNative(\"144\")",
                           "TestADShowNative(\"103\")", "onReqOperate(\"3\")"})
    EXPECT_NE(text.find(call), std::string::npos) << call << "\n" << text;
  EXPECT_EQ(tw->system<th::SceneManager>().activeScene().buildIndex, game::scenes::kFirstLevel);
}

TEST(ContentTest, TheHeadlessRunPassesWithTheStaminaOfEarlierRunsSpent) {
  th::testing::TestWorld tw;
  registerContent(*tw);
  auto& prefs = tw->system<th::Prefs>();
  prefs.setInt(game::keys::kFirstPelkoValue, 1);
  prefs.setInt(game::keys::kBrawns, 0);
  // The stamp is the world's present time, so no waiting time has passed that could count towards
  // refilling the zero set above.
  prefs.setString(game::keys::kBrawnsTime, game::formatLocalDateTime(tw->time().now()));
  std::ostringstream out;
  ASSERT_EQ(runHeadlessDemo(*tw, out), 0) << out.str();
  EXPECT_NE(out.str().find("stage 1"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace content
