#pragma once
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/host/RecordingHost.h"
#include "engine/setup/WorldSetup.h"

namespace th::testing {

/// A world as tests want it, set up as the game's is (`th::setUpWorld`): a temporary data folder
/// with its preference store, the real assets folder, input, a platform with default device
/// values, tweens and pointer events, silent audio and the recording host; physics, rendering,
/// textures and downloads only where the test opts in (`TestWorld tw{{.physics = true}}`). No
/// templates or scenes are registered and no window opens; the frame time is fixed, so every run
/// repeats.
class TestWorld {
public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit TestWorld(WorldParts parts = {});
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  World& operator*() { return world; }
  World* operator->() { return &world; }

  /// Runs `count` frames of `dt` real seconds each.
  void frames(int count, float dt = kFrame);
  /// Runs frames of `dt` until at least `seconds` of game time have passed (needs a time scale > 0).
  void gameSeconds(double seconds, float dt = kFrame);
  /// Runs frames of `dt` until at least `seconds` of real time have passed.
  void realSeconds(double seconds, float dt = kFrame);

  /// The host behind the world's HostBridge.
  RecordingHost& host();

  std::filesystem::path dataDir;
  World world;
};

}  // namespace th::testing
