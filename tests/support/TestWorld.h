#pragma once
#include <filesystem>
#include <string>

#include "engine/core/World.h"

namespace th::testing {

/// A world as tests want it: a temporary data folder, the real assets, templates and scenes,
/// no window, and a fixed frame time so every run repeats.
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

  World world;
  std::filesystem::path dataDir;
};

}  // namespace th::testing
