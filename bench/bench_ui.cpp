/*
 * Times three per-frame UI costs on the processor: finding what lies under a screen point,
 * collecting the UI draws, and advancing tweens. The first two build the same button grid at 50
 * and 200 buttons, while the tween run uses a bare world with 100 or 1000 animated objects. Setup
 * happens before the timed loop in each.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDraw.h"

namespace {

constexpr int kColumns = 20;
constexpr float kCell = 50;

/// A shell-sized screen: one canvas with a grid of buttons, each with a label.
struct Shell {
  explicit Shell(int buttons) : events(world.addSystem<th::EventSystem>(world)) {
    events.setScreen(th::ScreenInfo::full(1280, 720));
    th::GameObject& root = world.createObject("Canvas");
    root.addComponent<th::Canvas>();
    for (int i = 0; i < buttons; ++i) {
      th::GameObject& b = world.createObject("Button" + std::to_string(i), &root.transform());
      auto& box = b.addComponent<th::RectBox>();
      box.setSizeDelta({kCell - 4, kCell - 4});
      // Columns and rows come from the remainder and the integer quotient: button 45 is in column
      // 5, row 2, and sits at (-250, -150).
      box.setAnchoredPosition({(i % kColumns - kColumns / 2) * kCell, (i / kColumns - 5) * kCell});
      b.addComponent<th::Image>();
      b.addComponent<th::Button>();
      th::GameObject& label = world.createObject("Label", &b.transform());
      label.addComponent<th::RectBox>();
      // The label is not a raycast target, so it does not compete with the button beneath it.
      label.addComponent<th::Text>().raycastTarget = false;
    }
  }
  // Must stay declared before events, which is initialised from it.
  th::World world;
  th::EventSystem& events;
};

void BM_RaycastButtonGrid(benchmark::State& state) {
  Shell shell(static_cast<int>(state.range(0)));
  // The middle of the 1280 x 720 screen. The button with zero offset is number 110, which exists
  // only in the run with 200.
  for (auto _ : state) benchmark::DoNotOptimize(shell.events.raycast({640, 360}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastButtonGrid)->Arg(50)->Arg(200);

void BM_CollectUiDraws(benchmark::State& state) {
  Shell shell(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(th::collectUiDraws(shell.world));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CollectUiDraws)->Arg(50)->Arg(200);

void BM_AdvanceTweens(benchmark::State& state) {
  th::World world;
  auto& tweens = world.addSystem<th::TweenSystem>(world);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    th::GameObject& o = world.createObject("Tweened");
    // Endless loops keep each tween alive, so the work per iteration does not shrink.
    tweens.scale(o.transform(), 1.2f, 0.5f).setEase(th::Ease::OutBounce).setLoops(-1, th::LoopType::Yoyo);
  }
  for (auto _ : state) tweens.advance(1.0f / 60, 1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceTweens)->Arg(100)->Arg(1000);

}  // namespace
