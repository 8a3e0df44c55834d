#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/Content.h"
#include "content/StageScenes.h"
#include "content/levels/AutoWinch.h"
#include "content/levels/Level.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/stage/Autopilot.h"
#include "game/stage/BuildList.h"
#include "game/stage/PrefKeys.h"
#include "game/story/Story.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

/// The shipped level file's stages, read once.
const levels::LevelDef& shippedLevel() {
  static const levels::LevelDef level = [] {
    th::testing::TestWorld tw;
    return levels::loadLevel(*tw, kLevelFile, 0);
  }();
  return level;
}

struct StageRun {
  int stage;
  int fps;
};

std::string runName(const ::testing::TestParamInfo<StageRun>& info) {
  return "Stage" + std::to_string(info.param.stage) + "At" + std::to_string(info.param.fps) + "fps";
}

class StageRuns : public ::testing::TestWithParam<StageRun> {};

// The autopilot drives the stage as a player would, headless, and must reach the finish within
// the stage's time budget with nothing failing on the way.
TEST_P(StageRuns, TheAutopilotFinishesTheStageWithinItsBudget) {
  const StageRun run = GetParam();
  const levels::StageDef& stage = shippedLevel().stages.at(static_cast<size_t>(run.stage));
  ASSERT_GT(stage.timeBudget, 0) << stage.root << " has no time budget";
  th::testing::TestWorld tw;
  tw->addSystem<th::PhysicsWorld>();
  tw->addSystem<th::RenderSystem>();
  game::addStorySystems(*tw);
  registerContent(*tw);
  tw->system<th::Prefs>().setInt(game::keys::kStage, run.stage);
  tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  const float dt = 1.0f / static_cast<float>(run.fps);
  tw.frames(1, dt);
  ASSERT_TRUE(startAutopilot(*tw));
  th::GameObject* truck = tw->findWithTag("Player");
  ASSERT_NE(truck, nullptr);
  auto* pilot = truck->getComponent<game::Autopilot>();
  auto* car = truck->getComponent<game::TRK_CarControllerV3>();
  float hottest = 0;
  while (tw->time().time < stage.timeBudget && !tw->find("PassedObj") && !tw->find("FailedObj")) {
    tw.frames(1, dt);
    hottest = std::max(hottest, car->EngineHeat);
  }
  const double took = tw->time().time;
  std::printf("stage %d at %d fps: %s after %.1f s (budget %.0f s), hottest engine %.0f, trees pulled %d\n", run.stage,
              run.fps, tw->find("PassedObj") ? "finished" : "NOT finished", took, stage.timeBudget, hottest,
              truck->getComponent<levels::AutoWinch>()->pulled);
  EXPECT_NE(tw->find("PassedObj"), nullptr) << "after " << took << " s the truck stood at route point " << pilot->next
                                            << " of " << pilot->points.size() << " at "
                                            << truck->transform().position().x << ", " << truck->transform().position().z;
  EXPECT_EQ(tw->find("FailedObj"), nullptr);
  EXPECT_EQ(truck->getComponent<levels::AutoWinch>()->pulled, static_cast<int>(stage.winchTrees.size()))
      << "every tree in the way is pulled over";
}

std::vector<StageRun> allRuns() {
  std::vector<StageRun> runs;
  for (size_t i = 0; i < shippedLevel().stages.size(); ++i)
    for (int fps : {30, 60}) runs.push_back({static_cast<int>(i), fps});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Level2, StageRuns, ::testing::ValuesIn(allRuns()), runName);

}  // namespace
}  // namespace content
