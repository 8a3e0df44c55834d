// A lookup of one game text: through the kept parse of the language file, and through a fresh
// parse of the whole file as every lookup would cost without the cache.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "game/story/Lang.h"
#include "game/story/LangTable.h"

namespace {

void lookup(benchmark::State& state, bool cached) {
  th::World world;
  game::LangTable::of(world).setCaching(cached);
  for (auto _ : state) {
    game::Lang lang(world, "", "German", false);
    benchmark::DoNotOptimize(lang.getString("d10").data());
  }
  state.SetLabel(cached ? "kept parse" : "fresh parse of lang.xml");
}

void BM_LangLookupCached(benchmark::State& state) { lookup(state, true); }
void BM_LangLookupFreshParse(benchmark::State& state) { lookup(state, false); }

}  // namespace

BENCHMARK(BM_LangLookupCached);
BENCHMARK(BM_LangLookupFreshParse)->Unit(benchmark::kMicrosecond);
