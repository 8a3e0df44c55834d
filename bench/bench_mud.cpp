// Nearest-vertex search on mud surfaces: the plain scan against the grid index, on square
// surfaces of 1,000 to 250,000 vertices, with wheel positions spread over the surface.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "game/terrain/VertexIndex.h"

namespace {

constexpr float kSpacing = 0.5f;
// Enough positions to vary the search; the benchmarks cycle through them.
constexpr int kQueries = 256;

struct Surface {
  std::vector<th::Vector3> local;
  th::Matrix4 toWorld;
  std::vector<th::Vector3> wheels;
};

// Lays the vertices out row by row on a square grid. For 1,000 vertices the side is 32, so the
// last row holds only 8.
Surface makeSurface(int vertices) {
  Surface s;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(vertices))));
  // The fixed seed gives the scan and the index the same surface and wheels at each size, so their
  // times can be compared.
  th::Random random(11);
  for (int i = 0; i < vertices; ++i)
    s.local.push_back({static_cast<float>(i % side) * kSpacing, random.range(-0.2f, 0.2f),
                       static_cast<float>(i / side) * kSpacing});
  // Moved and turned, so that local and world positions differ and the searches have to use the
  // matrix.
  s.toWorld = th::Matrix4::trs({40, 2, -15}, th::Quaternion::euler(0, 30, 0), {1, 1, 1});
  const float extent = static_cast<float>(side) * kSpacing;
  // Wheels are placed in local space at height 0.6, which is 0.4 to 0.8 above the bumpy vertices,
  // then taken to world space.
  for (int q = 0; q < kQueries; ++q)
    s.wheels.push_back(s.toWorld.multiplyPoint3x4({random.range(0.0f, extent), 0.6f, random.range(0.0f, extent)}));
  return s;
}

void BM_NearestScan(benchmark::State& state) {
  const Surface s = makeSurface(static_cast<int>(state.range(0)));
  size_t q = 0;
  for (auto _ : state) benchmark::DoNotOptimize(game::nearestVertexScan(s.local, s.toWorld, s.wheels[q++ % kQueries]));
  state.SetItemsProcessed(state.iterations());
}

void BM_NearestIndex(benchmark::State& state) {
  const Surface s = makeSurface(static_cast<int>(state.range(0)));
  game::VertexIndex index;
  // Built before timing starts; BM_IndexBuild measures this cost separately.
  index.build(s.local);
  size_t q = 0;
  for (auto _ : state) benchmark::DoNotOptimize(index.nearest(s.local, s.toWorld, s.wheels[q++ % kQueries]));
  state.SetItemsProcessed(state.iterations());
}

void BM_IndexBuild(benchmark::State& state) {
  const Surface s = makeSurface(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new index on each pass, so no build can reuse what an earlier one left.
    game::VertexIndex index;
    index.build(s.local);
    benchmark::DoNotOptimize(index.size());
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 10000, 50000, 100000, 250000}) b->Arg(n);
}

}  // namespace

BENCHMARK(BM_NearestScan)->Apply(sizes);
BENCHMARK(BM_NearestIndex)->Apply(sizes);
BENCHMARK(BM_IndexBuild)->Apply(sizes);
