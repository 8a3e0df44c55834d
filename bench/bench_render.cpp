// Frame time of a forest stage at 1280 x 720 at render scales 1.0 and 0.5, and the floor: one
// full-screen quad with the terrain's shader. Run under Xvfb with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "content/models/Models.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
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
constexpr int kRocks = 60;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMinSeconds = 2.0;

/// The demo stage's load: a 400 m height field, a few hundred trees, rocks, a pond, the truck
/// with its exhaust smoke, seen from the chase camera.
struct Stage {
  // Members are destroyed in reverse order: the renderer goes before the window it was built on,
  // and both go before the world whose log they were given.
  th::World world;
  std::unique_ptr<th::Window> window;
  std::unique_ptr<th::GlRenderer> gl;

  Stage() {
    th::WindowDef def;
    def.width = kWidth;
    def.height = kHeight;
    // With vsync on, a swap could wait for the display, and the figure would show the refresh rate
    // instead of the frame's cost.
    def.vsync = false;
    window = th::Window::open(def, world.log());
    // Leaves gl null and the scene unbuilt; main tests gl before it registers anything.
    if (!window) return;
    gl = std::make_unique<th::GlRenderer>(*window, world.log());
    // The render system gets a plain pointer, while the stage keeps ownership of the renderer.
    world.addSystem<th::RenderSystem>().setDevice(gl.get());
    th::GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.addComponent<th::Camera>();
    eye.transform().setPosition({200, 12, 20});
    eye.transform().setEulerAngles({12, 0, 0});
    // Heights are stored row by row along x, so x = 2, z = 1 lands at index 131. The sine and
    // cosine product keeps each height between -3 and 3.
    std::vector<float> heights(kResolution * kResolution);
    for (int z = 0; z < kResolution; ++z)
      for (int x = 0; x < kResolution; ++x)
        heights[static_cast<size_t>(z * kResolution + x)] = 3 * std::sin(x * 0.15f) * std::cos(z * 0.11f);
    auto& ground = world.createObject("Terrain").addComponent<th::Terrain>();
    // The heights must be in place before onGround is first used, since it samples this terrain
    // for the trees, rocks, pond and truck. The local vector is given up here.
    ground.setHeights(kResolution, kSize, std::move(heights));
    ground.setSharedMaterial(std::make_shared<th::Material>(std::string(th::shaders::kTerrain)));
    auto onGround = [&](float x, float z) { return th::Vector3{x, ground.sampleHeight({x, 0, z}), z}; };
    for (int i = 0; i < kTrees; ++i) {
      const th::Vector3 at = onGround(world.random().range(0.0f, kSize), world.random().range(0.0f, kSize));
      // Every third tree is a birch, which makes 100 birches and 200 pines.
      if (i % 3 == 0) content::models::buildBirch(world, at, world.random().range(8.0f, 12.0f));
      else content::models::buildPine(world, at, world.random().range(10.0f, 16.0f));
    }
    for (int i = 0; i < kRocks; ++i)
      content::models::buildRock(world, onGround(world.random().range(0.0f, kSize), world.random().range(0.0f, kSize)),
                                 world.random().range(0.8f, 2.5f), i);
    th::GameObject& pond = world.createObject("Water");
    // Raised 0.3 above the ground height sampled at the pond's centre.
    pond.transform().setPosition(onGround(180, 60) + th::Vector3{0, 0.3f, 0});
    auto water = std::make_shared<th::Material>(std::string(th::shaders::kWater));
    water->setColor(th::Color{0.15f, 0.35f, 0.5f, 0.75f});
    pond.addComponent<th::MeshRenderer>(th::Mesh::plane(30, 16), water);
    th::GameObject& truck = content::models::buildTruck(world);
    truck.transform().setPosition(onGround(200, 32));
    th::Transform* tip = truck.transform().find("Exhaust/ExhaustTip");
    // If the exhaust tip is not found, the smoke goes on the truck itself, so the emitter's load
    // stays in the scene.
    auto& smoke = (tip ? tip->gameObject() : truck).addComponent<th::ParticleEmitter>();
    smoke.setRate(30);
  }
};

// The scale stays set on the shared stage after the run, so each frame benchmark sets its own
// before timing.
void frameAtScale(benchmark::State& state, Stage& s, float scale) {
  s.world.system<th::RenderSystem>().settings().renderScale = scale;
  for (auto _ : state) {
    // The step is a fixed 1/60 s however long the frame really took, so the simulation advances
    // equally per iteration at both scales.
    s.world.step(kFrame);
    s.gl->finish();
    s.window->swap();
  }
  // Read once after the loop and not divided by the iteration count.
  state.counters["draw_calls"] = s.gl->drawCalls();
}

// The world is not stepped and the window is not swapped here, so the time is that of the quad and
// the finish alone.
void fullScreenTerrainQuad(benchmark::State& state, Stage& s) {
  for (auto _ : state) {
    s.gl->drawFullScreenTerrainQuad();
    s.gl->finish();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // One window for the whole run, owned here: every benchmark draws the same stage.
  Stage stage;
  if (!stage.gl) {
    std::fprintf(stderr, "bench_render: no GL window (run under xvfb-run)\n");
    return 1;
  }
  // The lambdas hold the stage by reference, which works because it lives until main returns,
  // after the benchmarks have run.
  benchmark::RegisterBenchmark("BM_FrameRenderScale100", [&](benchmark::State& st) { frameAtScale(st, stage, 1.0f); })
      ->Unit(benchmark::kMillisecond)
      ->MinTime(kMinSeconds);
  // Half scale on each axis means 640 x 360, a quarter of the pixels of the full-scale run.
  benchmark::RegisterBenchmark("BM_FrameRenderScale50", [&](benchmark::State& st) { frameAtScale(st, stage, 0.5f); })
      ->Unit(benchmark::kMillisecond)
      ->MinTime(kMinSeconds);
  benchmark::RegisterBenchmark("BM_FullScreenTerrainQuad", [&](benchmark::State& st) { fullScreenTerrainQuad(st, stage); })
      ->Unit(benchmark::kMillisecond)
      ->MinTime(kMinSeconds);
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken out the flags it knows, so anything left is an unknown argument
  // and ends the run with code 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
