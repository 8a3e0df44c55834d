/*
 * Turns each stage of the level file into two drives, one at 30 and one at 60 frames per second. A
 * run builds its own world, stores the stage number in the preferences, loads the level scene and
 * hands the truck to the autopilot. It then steps frames until a PassedObj or FailedObj turns up
 * or the budget is spent. Logged errors are gathered during the drive and reported after it,
 * together with the count of winch trees pulled over.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Content.h"
#include "content/StageScenes.h"
#include "content/levels/PilotHands.h"
#include "content/levels/Level.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/ClientIdeMessage.h"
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
  // The level is needed when the list of runs is built, before a test body has a world, so a
  // temporary world reads it. That world is gone once the lambda returns, and later calls reuse
  // the stored result.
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

// Forms names such as Stage3At30fps. Google Test wants distinct names of letters and digits, which
// the pair of stage and rate gives.
std::string runName(const ::testing::TestParamInfo<StageRun>& info) {
  return "Stage" + std::to_string(info.param.stage) + "At" + std::to_string(info.param.fps) + "fps";
}

class StageRuns : public ::testing::TestWithParam<StageRun> {};

// The autopilot drives the stage as a player would, headless, and must reach the finish within
// the stage's time budget with nothing failing on the way.
TEST_P(StageRuns, TheAutopilotFinishesTheStageWithinItsBudget) {
  const StageRun run = GetParam();
  const levels::StageDef& stage = shippedLevel().stages.at(static_cast<size_t>(run.stage));
  // With a budget of zero the drive loop would end before its first step, so this stops the run
  // with a clear message.
  ASSERT_GT(stage.timeBudget, 0) << stage.root << " has no time budget";
  th::testing::TestWorld tw;
  std::vector<std::string> errors;
  // Set before the systems and the scene exist, so errors during loading count too. The cap of 40
  // keeps an error repeated in each frame from flooding the report.
  tw->log().setSink([&](const th::LogLine& line) {
    if (line.level == th::LogLevel::Error && errors.size() < 40) errors.push_back(line.text);
  });
  tw->addSystem<th::PhysicsWorld>();
  tw->addSystem<th::RenderSystem>();
  game::addStorySystems(*tw);
  registerContent(*tw);
  // The host's receiver, which the in-game ad requests of the controls go through.
  tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
  tw->system<th::Prefs>().setInt(game::keys::kStage, run.stage);
  tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  const float dt = 1.0f / static_cast<float>(run.fps);
  tw.frames(1, dt);
  // Must come before the lookups below, which expect to find the Autopilot component on the truck.
  ASSERT_TRUE(startAutopilot(*tw));
  th::GameObject* truck = tw->findWithTag("Player");
  ASSERT_NE(truck, nullptr);
  auto* pilot = truck->getComponent<game::Autopilot>();
  auto* car = truck->getComponent<game::TRK_CarControllerV3>();
  float hottest = 0;
  // Time here is game time, advanced by dt, so a 100 s budget at 30 fps allows about 3000 steps
  // however fast the machine is.
  while (tw->time().time < stage.timeBudget && !tw->find("PassedObj") && !tw->find("FailedObj")) {
    tw.frames(1, dt);
    hottest = std::max(hottest, car->EngineHeat);
    // TH_STAGE_TRACE=1 prints the drive every 5 s, to see where a stage holds the truck up.
    if (std::getenv("TH_STAGE_TRACE") && static_cast<int>(tw->time().time * 30) % 150 == 0)
      std::printf("t %.0f at %.1f %.1f %.1f speed %.1f gas %.2f brake %.2f steer %.2f 4x %d heat %.0f next %zu step %d gear %d changing %d rpm %.0f fuel %.2f eff %.2f\n",
                  tw->time().time, truck->transform().position().x, truck->transform().position().y,
                  truck->transform().position().z, car->speed, car->gasInput, car->brakeInput, car->steerInput,
                  car->fourByFour(), car->EngineHeat, pilot->next,
                  static_cast<int>(truck->getComponent<levels::PilotHands>()->step), car->currentGear, car->changingGear, car->engineRPM, car->fuelInput, car->_gasInput());
  }
  const double took = tw->time().time;
  std::printf("stage %d at %d fps: %s after %.1f s (budget %.0f s), hottest engine %.0f, trees pulled %d, rests %d\n", run.stage,
              run.fps, tw->find("PassedObj") ? "finished" : "NOT finished", took, stage.timeBudget, hottest,
              truck->getComponent<levels::PilotHands>()->pulled, truck->getComponent<levels::PilotHands>()->rests);
  // Not fatal, so a truck that got stuck still has its logged errors and its tree count reported
  // below.
  EXPECT_NE(tw->find("PassedObj"), nullptr) << "after " << took << " s the truck stood at route point " << pilot->next
                                            << " of " << pilot->points.size() << " at "
                                            << truck->transform().position().x << ", " << truck->transform().position().z;
  EXPECT_EQ(tw->find("FailedObj"), nullptr);
  for (const std::string& e : errors) ADD_FAILURE() << "logged: " << e;
  // A stage without winch trees expects exactly zero pulls.
  EXPECT_EQ(truck->getComponent<levels::PilotHands>()->pulled, static_cast<int>(stage.winchTrees.size()))
      << "every tree in the way is pulled over";
}

std::vector<StageRun> allRuns() {
  std::vector<StageRun> runs;
  // A level of 3 stages gives 6 runs, ordered 0 at 30, 0 at 60, 1 at 30 and so on.
  for (size_t i = 0; i < shippedLevel().stages.size(); ++i)
    for (int fps : {30, 60}) runs.push_back({static_cast<int>(i), fps});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Level2, StageRuns, ::testing::ValuesIn(allRuns()), runName);

}  // namespace
}  // namespace content
