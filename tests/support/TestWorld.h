#pragma once
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/host/RecordingHost.h"

namespace th::testing {

/// A world as tests want it: a temporary data folder with its preference store, the real
/// assets, templates and scenes, input, a platform with default device values, silent audio,
/// the recording host, no window, and a fixed frame time so every run repeats.
/// Systems are added in this order: Resources, Templates, SceneManager, Prefs, Input, Platform,
/// AudioSystem, HostBridge (last, so host replies arrive after a scene change).
class TestWorld {
public:
  static constexpr float kFrame = 1.0f / 60.0f;

  TestWorld();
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
