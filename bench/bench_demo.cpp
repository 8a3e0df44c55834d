// Frame time of the demo stage (the level scene from the level file, with its cab and dashboard)
// at 1280 x 720 at render scales 1.0, 0.75 and 0.5, at 0.5 without the overlays, the copy of the
// 3D picture up from 0.5, and in the same run the floor: one full-screen quad with the terrain's
// shader. Prints each frame time as a ratio to that floor. Run a release build under Xvfb;
// LP_NUM_THREADS=2 is set for Mesa's llvmpipe unless the caller chose another value.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "tests/support/GameWindow.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpFrames = 60;
constexpr double kMinSeconds = 2.0;

/// The game's demo stage in a 1280 x 720 window, settled for a second before timing.
struct DemoStage : th::testing::GameWindow {
  DemoStage() : GameWindow(kWidth, kHeight) {
    if (!gl) return;
    tw->system<th::Prefs>().setInt(game::keys::kStage, 0);
    tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }
  void frame() {
    window->pollEvents(nullptr);
    tw->step(th::testing::TestWorld::kFrame);
    gl->finish();
    window->swap();
  }
};

/// Mean milliseconds per iteration of each benchmark, for the closing ratios.
std::map<std::string, double> gMeans;

template <class Body>
void timed(benchmark::State& state, const std::string& name, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  if (state.iterations() > 0) gMeans[name] = spent.count() / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "2", 0);
  DemoStage stage;
  if (!stage.gl) {
    std::fprintf(stderr, "bench_demo: no GL window (run under xvfb-run)\n");
    return 1;
  }
  // The scales the quality levels pick (renderScaleForQuality).
  for (const auto& [name, scale] : {std::pair<std::string, float>{"BM_DemoFrameRenderScale100", 1.0f},
                                    std::pair<std::string, float>{"BM_DemoFrameRenderScale75", 0.75f},
                                    std::pair<std::string, float>{"BM_DemoFrameRenderScale50", 0.5f}}) {
    benchmark::RegisterBenchmark(name.c_str(), [&stage, name, scale](benchmark::State& st) {
      stage.tw->system<th::RenderSystem>().settings().renderScale = scale;
      timed(st, name, [&] { stage.frame(); });
      st.counters["draw_calls"] = stage.gl->drawCalls();
    })->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
  }
  // The two full-resolution parts of a scaled frame: the overlays (the frame without them) and
  // the copy of the scaled 3D picture up to the window.
  auto withoutUi = [&stage](benchmark::State& st) {
    stage.tw->system<th::RenderSystem>().settings().renderScale = 0.5f;
    stage.gl->setUiEnabled(false);
    timed(st, "BM_DemoFrameRenderScale50WithoutUi", [&] { stage.frame(); });
    stage.gl->setUiEnabled(true);
  };
  auto scaleUp = [&stage](benchmark::State& st) {
    stage.tw->system<th::RenderSystem>().settings().renderScale = 0.5f;
    stage.frame();
    timed(st, "BM_ScaleUpCopyFromScale50", [&] {
      stage.gl->drawScaleUpCopy();
      stage.gl->finish();
    });
  };
  for (const auto& [name, body] :
       {std::pair<const char*, std::function<void(benchmark::State&)>>{"BM_DemoFrameRenderScale50WithoutUi", withoutUi},
        {"BM_ScaleUpCopyFromScale50", scaleUp}})
    benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
  benchmark::RegisterBenchmark("BM_FullScreenTerrainQuad", [&stage](benchmark::State& st) {
    timed(st, "BM_FullScreenTerrainQuad", [&] {
      stage.gl->drawFullScreenTerrainQuad();
      stage.gl->finish();
    });
  })->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto floor = gMeans.find("BM_FullScreenTerrainQuad");
  if (floor != gMeans.end() && floor->second > 0) {
    std::printf("LP_NUM_THREADS=%s, floor (one full-screen terrain quad): %.3f ms\n", std::getenv("LP_NUM_THREADS"),
                floor->second);
    for (const auto& [name, ms] : gMeans)
      if (name != floor->first) std::printf("%s: %.3f ms = %.2f x the floor\n", name.c_str(), ms, ms / floor->second);
  }
  return 0;
}
