#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace th {

/// The screen the canvases fill: size and the safe area (clear of notches and rounded corners),
/// in pixels from the lower-left corner.
struct ScreenInfo {
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  int width = kDefaultWidth;
  int height = kDefaultHeight;
  Rect safeArea{0, 0, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};

  Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  /// A screen whose safe area is all of it.
  static ScreenInfo full(int width, int height) {
    return {width, height, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)}};
  }
};

}  // namespace th
