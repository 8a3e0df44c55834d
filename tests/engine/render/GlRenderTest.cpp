#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"

namespace th {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr float kFrame = 1.0f / 60.0f;

struct Pixel {
  int r, g, b;
};

Pixel at(const std::vector<uint8_t>& rgba, int x, int y) {
  const uint8_t* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
  return {p[0], p[1], p[2]};
}

/// A hidden window under the test's X display (xvfb-run gives one); skips when none can open.
class GlWorld : public ::testing::Test {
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

TEST_F(GlWorld, SkyAboveTerrainBelowAndAMeshInFront) {
  GameObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  auto& camera = eye.addComponent<Camera>();
  camera.setBackgroundColor(Color{0.2f, 0.4f, 0.9f, 1});
  eye.transform().setPosition({50, 6, 10});
  world.system<RenderSystem>().settings().fog = false;

  auto& ground = world.createObject("Terrain").addComponent<Terrain>();
  ground.setHeights(2, 400, {0, 0, 0, 0});
  auto grass = std::make_shared<Material>(std::string(shaders::kTerrain));
  grass->setColor(Color{0.2f, 0.8f, 0.2f, 1});
  ground.setSharedMaterial(grass);

  GameObject& box = world.createObject("Box");
  box.transform().setPosition({50, 6, 20});
  auto red = std::make_shared<Material>(std::string(shaders::kUnlit));
  red->setColor(Color::red());
  box.addComponent<MeshRenderer>(Mesh::cube(), red);

  for (int i = 0; i < 3; ++i) world.step(kFrame);
  const auto pixels = gl->readPixels();
  const Pixel sky = at(pixels, 20, 10), ground0 = at(pixels, 20, kHeight - 10), centre = at(pixels, kWidth / 2, kHeight / 2);
  EXPECT_GT(sky.b, 180);
  EXPECT_LT(sky.r, 80);
  EXPECT_GT(ground0.g, ground0.b) << "terrain at the bottom";
  EXPECT_GT(ground0.g, ground0.r);
  EXPECT_GT(centre.r, 200) << "the red box straight ahead";
  EXPECT_LT(centre.g, 40);
  EXPECT_GT(gl->drawCalls(), 0);

  world.system<RenderSystem>().settings().renderScale = 0.5f;
  world.step(kFrame);
  EXPECT_GT(at(gl->readPixels(), kWidth / 2, kHeight / 2).r, 200) << "half-resolution 3D still fills the window";

  const auto file = std::filesystem::temp_directory_path() / "th_gl_scene.png";
  EXPECT_TRUE(gl->saveScreenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

TEST_F(GlWorld, EnglishAndChineseTextAreBothDrawn) {
  gl->addOverlay([](World&, OverlayPainter& p) {
    p.text("Timber haul", 20, 250, 48, Color::white());
    p.text("木材运输", 20, 80, 48, Color::white());
  });
  world.step(kFrame);
  const auto pixels = gl->readPixels();
  // Screen y runs up for the painter and down in the read-back rows.
  auto litIn = [&](int top, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (at(pixels, x, y).r > 128) ++lit;
    return lit;
  };
  EXPECT_GT(litIn(kHeight - 300, kHeight - 240), 300) << "Latin glyphs from DejaVu Sans";
  EXPECT_GT(litIn(kHeight - 130, kHeight - 70), 300) << "Chinese glyphs from the WenQuanYi fallback";
  EXPECT_FALSE(world.log().contains("cannot open"));
  const auto file = std::filesystem::temp_directory_path() / "th_gl_text.png";
  EXPECT_TRUE(gl->saveScreenshot(file));
}

}  // namespace
}  // namespace th
