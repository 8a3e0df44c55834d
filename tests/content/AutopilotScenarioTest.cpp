// The autopilot drives every stage of the shipped levels at several frame rates: each must
// arrive, in about the game time it takes at 60 frames per second. Long: built in the release
// preset and labelled "scenario" (./dev test runs it from there).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/StageScenes.h"
#include "content/levels/Level.h"
#include "content/levels/PilotHands.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/stage/Autopilot.h"
#include "game/common/BuildList.h"
#include "game/stage/GameEngine.h"
#include "game/common/PrefKeys.h"
#include "game/story/Story.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

/// Game seconds after which a run counts as stuck.
constexpr double kGiveUpAfter = 300;
/// Arrival time at any rate may differ this much from the 60 fps time.
constexpr double kTimeTolerance = 0.10;
constexpr int kReferenceFps = 60;
constexpr int kOtherRates[] = {15, 30, 144};

/// The game's services on a test world, with level scene `scene` open at `stage`.
struct StageWorld {
  StageWorld(int scene, int stage) {
    game::addStorySystems(*tw);
    registerContent(*tw);
    // The host's receiver: the cab's controls (the winch's search among them) ask it for ads.
    tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
    tw->system<th::Prefs>().setInt(game::keys::kStage, stage);
    tw->system<th::SceneManager>().loadScene(scene);
    tw.frames(1);
  }
  game::GameEngine* engine() { return tw->findObjectOfType<game::GameEngine>(); }
  th::testing::TestWorld tw{{.physics = true, .render = true}};
};

/// One stage of one level scene.
struct ShippedStage {
  int scene = 0;
  int stage = 0;
  std::string name;
};

/// Where a stage's route runs, so level scenes built from the same file count once.
std::string routeFingerprint(game::GameEngine& engine) {
  std::string print;
  for (const auto& stage : engine.Stages) {
    th::Transform* route = stage ? stage->transform().find("Route") : nullptr;
    if (!route) continue;
    for (th::Transform* point : route->children()) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.2f,%.2f;", point->position().x, point->position().z);
      print += buf;
    }
    print += '|';
  }
  return print;
}

/// Every stage of every distinct level scene in the build list.
std::vector<ShippedStage> shippedStages() {
  std::vector<ShippedStage> out;
  std::vector<std::string> seen;
  th::testing::TestWorld probe;
  registerContent(*probe);
  const int count = probe->system<th::SceneManager>().sceneCount();
  for (int scene = game::scenes::kFirstLevel; scene < count; ++scene) {
    const std::string sceneName = probe->system<th::SceneManager>().sceneName(scene);
    if (sceneName.rfind("Level", 0) != 0) continue;
    StageWorld level(scene, 0);
    game::GameEngine* engine = level.engine();
    if (!engine) continue;
    const std::string print = routeFingerprint(*engine);
    if (std::find(seen.begin(), seen.end(), print) != seen.end()) continue;
    seen.push_back(print);
    for (size_t s = 0; s < engine->Stages.size(); ++s)
      out.push_back({scene, static_cast<int>(s), sceneName + "Stage" + std::to_string(s + 1)});
  }
  return out;
}

struct RunResult {
  bool passed = false;
  bool failed = false;
  double seconds = 0;
  /// Winch trees the autopilot's hands pulled over.
  int treesPulled = 0;
};

/// The level file's stage `stage`, which every level scene is built from.
const levels::StageDef* stageOfLevelFile(int stage) {
  static const levels::LevelDef level = [] {
    th::testing::TestWorld tw;
    return levels::loadLevel(*tw, kLevelFile, 0);
  }();
  return stage >= 0 && static_cast<size_t>(stage) < level.stages.size() ? &level.stages[static_cast<size_t>(stage)] : nullptr;
}

RunResult drive(const ShippedStage& stage, int fps) {
  StageWorld w(stage.scene, stage.stage);
  RunResult run;
  if (!startAutopilot(*w.tw)) return run;
  game::GameEngine* engine = w.engine();
  const float dt = 1.0f / static_cast<float>(fps);
  auto showing = [](const th::Ref<th::GameObject>& o) { return o && o->activeInHierarchy(); };
  while (w.tw->time().time < kGiveUpAfter) {
    w.tw.frames(1, dt);
    run.passed = showing(engine->PassedObj);
    run.failed = showing(engine->FailedObj);
    if (run.passed || run.failed) break;
  }
  run.seconds = w.tw->time().time;
  if (auto* hands = w.tw->findObjectOfType<levels::PilotHands>()) run.treesPulled = hands->pulled;
  return run;
}

std::string describe(const RunResult& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s after %.2f s", r.passed ? "arrived" : r.failed ? "failed" : "stuck", r.seconds);
  return buf;
}

class AutopilotAtEveryRate : public ::testing::Test {
public:
  explicit AutopilotAtEveryRate(ShippedStage stage) : stage_(std::move(stage)) {}
  void TestBody() override {
    const RunResult reference = drive(stage_, kReferenceFps);
    std::printf("table: %s %d fps: %s\n", stage_.name.c_str(), kReferenceFps, describe(reference).c_str());
    ASSERT_TRUE(reference.passed) << stage_.name << " at " << kReferenceFps << " fps: " << describe(reference);
    if (const levels::StageDef* def = stageOfLevelFile(stage_.stage)) {
      EXPECT_LE(reference.seconds, def->timeBudget) << stage_.name << ": the stage's time budget";
      EXPECT_EQ(reference.treesPulled, static_cast<int>(def->winchTrees.size())) << stage_.name << ": trees in the way";
    }
    for (int fps : kOtherRates) {
      const RunResult r = drive(stage_, fps);
      std::printf("table: %s %d fps: %s\n", stage_.name.c_str(), fps, describe(r).c_str());
      EXPECT_TRUE(r.passed) << stage_.name << " at " << fps << " fps: " << describe(r);
      EXPECT_LE(std::fabs(r.seconds - reference.seconds), kTimeTolerance * reference.seconds)
          << stage_.name << " at " << fps << " fps took " << r.seconds << " s against " << reference.seconds
          << " s at " << kReferenceFps;
    }
  }

private:
  ShippedStage stage_;
};

}  // namespace
}  // namespace content

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (const content::ShippedStage& stage : content::shippedStages())
    ::testing::RegisterTest("AutopilotAtEveryRate", stage.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [stage]() -> ::testing::Test* { return new content::AutopilotAtEveryRate(stage); });
  return RUN_ALL_TESTS();
}
