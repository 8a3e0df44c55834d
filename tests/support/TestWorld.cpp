/*
 * Builds a complete world over a fresh temporary folder for a test, steps it by frames, by game
 * time or by real time, and deletes the folder afterwards.
 */
#include "tests/support/TestWorld.h"

#include <atomic>
#include <unistd.h>

#include "engine/host/HostBridge.h"
#include "engine/host/RecordingHost.h"

namespace th::testing {

namespace {
std::filesystem::path makeTempDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("timberhaul-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can come round again, so leftovers from an earlier run are removed before the
  // folder is made.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TestWorld::TestWorld(WorldParts parts) : dataDir(makeTempDir()) {
  world.log().setSink([](const LogLine&) {});
  setUpWorld(world, {.prefsDir = dataDir / "prefs",
                     .audio = AudioSystem::Backend::Silent,
                     .device = DeviceInfo{},
                     .parts = parts});
  addHost(world, std::make_unique<RecordingHost>());
}

// The cast holds because the constructor installs a RecordingHost.
RecordingHost& TestWorld::host() { return static_cast<RecordingHost&>(*world.system<HostBridge>().host()); }

TestWorld::~TestWorld() {
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void TestWorld::frames(int count, float dt) {
  for (int i = 0; i < count; ++i) world.step(dt);
}

void TestWorld::gameSeconds(double seconds, float dt) {
  // The 1e-6 keeps rounding in the summed frame times from costing an extra frame.
  const double end = world.time().time + seconds - 1e-6;
  while (world.time().time < end) world.step(dt);
}

void TestWorld::realSeconds(double seconds, float dt) {
  const double end = world.time().unscaledTime + seconds - 1e-6;
  while (world.time().unscaledTime < end) world.step(dt);
}

}  // namespace th::testing
