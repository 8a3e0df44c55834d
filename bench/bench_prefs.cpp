/*
 * Times saving and loading a preference store of 500 mixed values, each benchmark in its own
 * temporary folder. The save benchmark fills one store and writes it repeatedly; the load
 * benchmark writes the file once, then builds a new store from that folder in each iteration.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 500;
constexpr int kKindsOfValue = 3;

// A store the size of a long-played game's: checkpoint floats, progress ints, a few texts.
void fill(th::PrefStore& store) {
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "Key" + std::to_string(i);
    // The remainder spreads the kinds evenly: 167 ints, 167 floats and 166 strings.
    switch (i % kKindsOfValue) {
      case 0: store.setInt(key, i * 7); break;
      case 1: store.setFloat(key, static_cast<float>(i) * 0.37f); break;
      default: store.setString(key, "CheckInRecord value " + std::to_string(i)); break;
    }
  }
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "th-bench-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place. On failure path_ stays empty, and the destructor
    // then removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Includes both fsyncs: this is what a pause or quit costs the player.
void BM_SaveMixed500(benchmark::State& state) {
  TempFolder folder;
  th::Log log;
  th::PrefStore store(folder.path(), log);
  fill(store);
  for (auto _ : state) {
    if (!store.save()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(store.file())));
}
BENCHMARK(BM_SaveMixed500)->Unit(benchmark::kMicrosecond);

void BM_LoadMixed500(benchmark::State& state) {
  TempFolder folder;
  th::Log log;
  {
    th::PrefStore store(folder.path(), log);
    fill(store);
    if (!store.save()) state.SkipWithError("save failed");
  }
  for (auto _ : state) {
    th::PrefStore loaded(folder.path(), log);
    benchmark::DoNotOptimize(loaded.size());
    // Keeps log lines from piling up over the iterations.
    log.clear();
  }
}
BENCHMARK(BM_LoadMixed500)->Unit(benchmark::kMicrosecond);

}  // namespace
