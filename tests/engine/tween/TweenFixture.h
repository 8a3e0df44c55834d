#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace th {

/// A test world with a tween system, stepped in frames of 1/16 s (exact in binary, so loop
/// boundaries land on frames).
class TweenTest : public ::testing::Test {
protected:
  static constexpr float kStep = 1.0f / 16;

  TweenTest() : tweens(world.addSystem<TweenSystem>(world)) {}

  /// Runs frames of kStep real seconds until `seconds` are covered.
  void run(float seconds) {
    for (int i = static_cast<int>(std::ceil(seconds / kStep - 1e-3f)); i > 0; --i) world.step(kStep);
  }
  void pause() { world.time().timeScale = 0; }

  World world;
  TweenSystem& tweens;
};

}  // namespace th
