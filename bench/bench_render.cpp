// Frame time of a forest scene at 1280 x 720 at render scales 1.0 and 0.5, and the floor: one
// full-screen quad with the terrain's shader. Run under Xvfb with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kResolution = 129;
constexpr float kSize = 400;
constexpr int kTrees = 300;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  th::World world;
  std::unique_ptr<th::Window> window;
  std::unique_ptr<th::GlRenderer> gl;

  Scene() {
    th::WindowDef def;
    def.width = kWidth;
    def.height = kHeight;
    def.vsync = false;
    window = th::Window::open(def, world.log());
    if (!window) return;
    gl = std::make_unique<th::GlRenderer>(*window, world.log());
    world.addSystem<th::RenderSystem>().setDevice(gl.get());
    th::GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<th::Camera>();
    eye.transform().setPosition({200, 12, 20});
    eye.transform().setEulerAngles({12, 0, 0});
    std::vector<float> heights(kResolution * kResolution);
    for (int z = 0; z < kResolution; ++z)
      for (int x = 0; x < kResolution; ++x)
        heights[static_cast<size_t>(z * kResolution + x)] = 3 * std::sin(x * 0.15f) * std::cos(z * 0.11f);
    auto& ground = world.createObject("Terrain").addComponent<th::Terrain>();
    ground.setHeights(kResolution, kSize, std::move(heights));
    ground.setSharedMaterial(std::make_shared<th::Material>(std::string(th::shaders::kTerrain)));
    auto trunk = th::Mesh::cone(8);
    auto leaves = std::make_shared<th::Material>();
    leaves->setColor(th::Color{0.2f, 0.45f, 0.2f, 1});
    for (int i = 0; i < kTrees; ++i) {
      th::GameObject& tree = world.createObject("Tree");
      const float x = world.random().range(0.0f, kSize), z = world.random().range(0.0f, kSize);
      tree.transform().setPosition({x, ground.sampleHeight({x, 0, z}) + 4, z});
      tree.transform().setLocalScale({3, 8, 3});
      tree.addComponent<th::MeshRenderer>(trunk, leaves);
    }
  }
};

Scene& scene() {
  static Scene s;  // one window for the whole run; benchmarks share it
  return s;
}

void frameAtScale(benchmark::State& state, float scale) {
  Scene& s = scene();
  if (!s.gl) {
    state.SkipWithError("no GL window (run under xvfb-run)");
    return;
  }
  s.world.system<th::RenderSystem>().settings().renderScale = scale;
  for (auto _ : state) {
    s.world.step(kFrame);
    s.gl->finish();
    s.window->swap();
  }
  state.counters["draw_calls"] = s.gl->drawCalls();
}

void BM_FrameRenderScale100(benchmark::State& state) { frameAtScale(state, 1.0f); }
void BM_FrameRenderScale50(benchmark::State& state) { frameAtScale(state, 0.5f); }

void BM_FullScreenTerrainQuad(benchmark::State& state) {
  Scene& s = scene();
  if (!s.gl) {
    state.SkipWithError("no GL window (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    s.gl->drawFullScreenTerrainQuad();
    s.gl->finish();
  }
}

}  // namespace

BENCHMARK(BM_FrameRenderScale100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameRenderScale50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FullScreenTerrainQuad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
