// Downloaded ad pictures: memory kept after many distinct addresses, and how long one main-loop
// poll can take while a large picture arrives.
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/WebDownloads.h"
#include "engine/ui/Graphic.h"
#include "game/publisher/services/NativePictures.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

// A decoded picture at this size takes 2048 * 2048 * 4 bytes, which is 16 MB, so keeping all 40 as
// RGBA would hold about 640 MB.
constexpr int kSide = 2048;
constexpr int kDistinctPictures = 40;
constexpr double kMegabyte = 1024.0 * 1024.0;

/// A kSide x kSide PNG with a pattern that compresses well enough to pass the body cap.
const std::string& bigPng() {
  // The static is built on the first call only, so the encoding cost falls on whichever caller
  // comes first; later calls return the same bytes.
  static const std::string png = [] {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
        p[0] = static_cast<uint8_t>(x / 8);
        p[1] = static_cast<uint8_t>(y / 8);
        // The mask keeps this channel constant over 16-pixel blocks: x = 20, y = 3 gives 23, which
        // becomes 16.
        p[2] = static_cast<uint8_t>((x ^ y) & 0xF0);
        p[3] = 255;
      }
    std::string out;
    // The encoder calls back with pieces of the file, and the context pointer brings each one to
    // out. The lambda captures nothing because the C interface takes a plain function pointer.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &out, kSide, kSide, 4, rgba.data(), kSide * 4);
    return out;
  }();
  return png;
}

// The first two fields of statm are counted in pages, hence the page size: 25600 resident pages of
// 4096 bytes are 100 MB. An unreadable file leaves the count at 0.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

double threadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct PictureRig {
  PictureRig() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    world.log().setSink([](const th::LogLine&) {});
    downloads = &world.addSystem<th::WebDownloads>(world.log());
    th::GameObject& view = world.createObject("AdImage");
    slot = th::Ref<th::RawImage>(&view.addComponent<th::RawImage>());
  }

  /// Loads `path` into the slot and polls until the download and decoding are over; returns the
  /// longest single poll, milliseconds of wall time; `longestCpu` gets the longest in this
  /// thread's processor time, which a busy machine's scheduling does not inflate.
  double load(const std::string& path, double* longestCpu = nullptr) {
    server.route(path, {200, bigPng(), "Content-Type: image/png\r\n", true, 0});
    const std::string url = server.url(path);
    pictures.load(world, slot, url, num);
    double longest = 0;
    // If the pending count never drops to zero, the loop ends after 30 seconds and load returns
    // the longest poll seen so far, with no sign of the timeout.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (downloads->pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = threadCpuMilliseconds();
      downloads->poll();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, took.count());
      // The value is only raised, never reset, so a caller can carry one maximum across several
      // loads.
      if (longestCpu) *longestCpu = std::max(*longestCpu, threadCpuMilliseconds() - cpuStart);
      // The pause lies outside both measurements, but it does count in the benchmark's own time.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return longest;
  }

  // Declared first and so destroyed last, after the server, the slot and the pictures.
  th::World world;
  th::WebDownloads* downloads = nullptr;
  th::testing::LocalHttpServer server;
  th::Ref<th::RawImage> slot;
  game::NativePictures pictures;
  int num = 0;
};

void BM_ResidentAfterDistinctPictures(benchmark::State& state) {
  for (auto _ : state) {
    PictureRig rig;
    // Encoding before the baseline reading keeps the PNG's own memory out of the growth figure.
    bigPng();
    const double before = residentMegabytes();
    for (int i = 0; i < kDistinctPictures; ++i) rig.load("/ad" + std::to_string(i) + ".png");
    const double after = residentMegabytes();
    state.counters["rss_MB"] = after;
    state.counters["growth_MB"] = after - before;
    benchmark::DoNotOptimize(rig.slot->texture);
  }
}
BENCHMARK(BM_ResidentAfterDistinctPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongestPollWhileBigPictureArrives(benchmark::State& state) {
  PictureRig rig;
  int round = 0;
  double longest = 0, longestCpu = 0;
  // The round number outlives the iteration, so each load asks for a new address.
  for (auto _ : state) longest = std::max(longest, rig.load("/big" + std::to_string(round++) + ".png", &longestCpu));
  state.counters["longest_poll_ms"] = longest;
  state.counters["longest_poll_cpu_ms"] = longestCpu;
}
BENCHMARK(BM_LongestPollWhileBigPictureArrives)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
