// The game's own CPU work without a window: the level scene's build, a scene switch through
// "Loading" (the loader's bar waits on real time, so only the two scene builds are timed), and the
// headless frame of stage 1 driven by the autopilot at 60 fps, its scene load included.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/StageScenes.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/stage/GameEngine.h"
#include "game/story/Story.h"
#include "tests/support/TestWorld.h"

namespace {

/// Game seconds after which the autopilot's run counts as stuck.
constexpr double kGiveUpAfter = 300;

/// The game's services on a headless world, no scene open yet.
struct GameWorld {
  GameWorld() {
    game::addStorySystems(*tw);
    content::registerContent(*tw);
    tw->system<th::Prefs>().setInt(game::keys::kStage, 0);
  }
  void open(int scene) {
    tw->system<th::SceneManager>().loadScene(scene);
    tw.frames(1);
  }
  th::testing::TestWorld tw{{.physics = true, .render = true}};
};

void levelSceneBuild(benchmark::State& state) {
  GameWorld w;
  for (auto _ : state) w.open(game::scenes::kFirstLevel);
}
BENCHMARK(levelSceneBuild)->Unit(benchmark::kMillisecond);

void sceneSwitchThroughLoading(benchmark::State& state) {
  GameWorld w;
  w.open(game::scenes::kFirstLevel);
  const int loading = w.tw->system<th::SceneManager>().buildIndexOf(game::scenes::kLoadingName);
  for (auto _ : state) {
    w.open(loading);
    w.open(game::scenes::kFirstLevel);
  }
}
BENCHMARK(sceneSwitchThroughLoading)->Unit(benchmark::kMillisecond);

/// Stage 1 from its scene's load to the autopilot's arrival; the figure is the mean frame.
void headlessStageFrame(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    GameWorld w;
    w.open(game::scenes::kFirstLevel);
    ++frames;
    if (!content::startAutopilot(*w.tw)) {
      state.SkipWithError("no autopilot in the level scene");
      return;
    }
    game::GameEngine* engine = w.tw->findObjectOfType<game::GameEngine>();
    auto showing = [](const th::Ref<th::GameObject>& o) { return o && o->activeInHierarchy(); };
    while (w.tw->time().time < kGiveUpAfter && !showing(engine->PassedObj) && !showing(engine->FailedObj)) {
      w.tw.frames(1);
      ++frames;
    }
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["ms_per_frame"] = benchmark::Counter(static_cast<double>(frames) / 1000.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(headlessStageFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
