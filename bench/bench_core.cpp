/*
 * Times the engine's frame step under three loads: many updating objects, many waiting sequences,
 * and a template copied and destroyed over and over. Each benchmark builds its own silenced world,
 * does its setup outside the timed loop, and reports items processed so that the results read as a
 * rate per object or sequence.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/scene/Templates.h"

namespace {

class Spinner : public th::Behaviour<Spinner> {
public:
  float angle = 0;
  // Scaled by frame time: a step of 0.016 s adds 1.44.
  void update() override { angle += 90.0f * time().deltaTime; }
};

class Waiter : public th::Behaviour<Waiter> {
public:
  int resumes = 0;
  // Never finishes, so every sequence is still waiting on each timed frame.
  th::Sequence loop() {
    for (;;) {
      co_await th::nextFrame();
      ++resumes;
    }
  }
};

void silence(th::World& world) { world.log().setSink([](const th::LogLine&) {}); }

void BM_FrameWith10000UpdatingObjects(benchmark::State& state) {
  th::World world;
  silence(world);
  for (int i = 0; i < 10000; ++i) world.createObject("spinner").addComponent<Spinner>();
  // One untimed step keeps first-frame work out of the measurement.
  world.step(0.016f);
  for (auto _ : state) world.step(0.016f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_Resume10000WaitingSequences(benchmark::State& state) {
  th::World world;
  silence(world);
  auto& owner = world.createObject("owner").addComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) owner.startSequence(owner.loop());
  world.step(0.016f);
  for (auto _ : state) world.step(0.016f);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000WaitingSequences)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy50ObjectTemplate(benchmark::State& state) {
  th::World world;
  silence(world);
  auto& templates = world.addSystem<th::Templates>(world);
  templates.add("Bench/Tree", [](th::World& w, th::GameObject& root) {
    th::Transform* parent = &root.transform();
    // Starts at 1 because the root is the fiftieth object.
    for (int i = 1; i < 50; ++i) {
      auto& o = w.createObject("part" + std::to_string(i), parent);
      o.addComponent<Spinner>();
      // Deepens the tree: parts 1 to 7 hang under the root, 8 to 14 under part 7, and so on.
      if (i % 7 == 0) parent = &o.transform();
    }
  });
  const th::Template tree("Bench/Tree");
  for (auto _ : state) {
    th::GameObject* copy = templates.instantiate(tree);
    world.destroy(*copy);
    world.step(0.0f);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateAndDestroy50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
