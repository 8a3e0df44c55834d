#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"

namespace th {

struct Pixel {
  int r, g, b;
};

/// A hidden 640 x 360 window under the test's X display (xvfb-run gives one); skips when the
/// machine has no Xvfb at all.
class GlWorld : public ::testing::Test {
public:
  static constexpr int kWidth = 640, kHeight = 360;
  static constexpr float kFrame = 1.0f / 60.0f;

  /// The pixel at (x, y) counted from the top-left, as read-back rows run.
  static Pixel at(const std::vector<uint8_t>& rgba, int x, int y) {
    const uint8_t* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
    return {p[0], p[1], p[2]};
  }
  /// The pixel at (x, y) counted from the bottom-left, as UI and overlay coordinates run.
  static Pixel atScreen(const std::vector<uint8_t>& rgba, float x, float y) {
    return at(rgba, static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
  }

protected:
  void SetUp() override {
    WindowDef def;
    def.width = kWidth;
    def.height = kHeight;
    def.hidden = true;
    def.vsync = false;
    window = Window::open(def, world.log());
    if (!window) {
      if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb on this machine";
      FAIL() << "no GL window although Xvfb exists; run under xvfb-run -a";
    }
    gl = std::make_unique<GlRenderer>(*window, world.log());
    world.addSystem<RenderSystem>().setDevice(gl.get());
  }
  void TearDown() override {
    if (auto* r = world.findSystem<RenderSystem>()) r->setDevice(nullptr);
  }
  World world;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> gl;
};

}  // namespace th
