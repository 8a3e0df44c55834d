#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "content/Content.h"
#include "content/levels/StageKit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectBox.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/story/Story.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 120;

struct Mean {
  double r = 0, g = 0, b = 0;
  double brightness() const { return (r + g + b) / 3; }
};

/// The game's demo stage drawn into a hidden 1280 x 720 window under the test's X display.
class DemoScreenshot : public ::testing::Test {
protected:
  void SetUp() override {
    th::WindowDef def;
    def.width = kWidth;
    def.height = kHeight;
    def.hidden = true;
    def.vsync = false;
    window = th::Window::open(def, tw->log());
    if (!window) {
      if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb on this machine";
      FAIL() << "no GL window although Xvfb exists; run under xvfb-run -a";
    }
    gl = std::make_unique<th::GlRenderer>(*window, tw->log());
    tw->addSystem<th::PhysicsWorld>();
    tw->addSystem<th::RenderSystem>().setDevice(gl.get());
    tw->addSystem<th::TextureLibrary>(th::TextureLibrary::defaultFolder(), tw->log());
    game::addStorySystems(*tw);
    registerContent(*tw);
    tw->system<th::Platform>().setScreenSize(window->width(), window->height());
    tw->system<th::Prefs>().setInt(game::keys::kStage, 0);
    tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  }
  void TearDown() override {
    if (auto* r = tw->findSystem<th::RenderSystem>()) r->setDevice(nullptr);
  }

  /// Mean colour of the rectangle (pixels from the top-left).
  Mean mean(int x0, int y0, int w, int h) const {
    Mean m;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
        m.r += p[0];
        m.g += p[1];
        m.b += p[2];
      }
    const double n = static_cast<double>(w) * h;
    return {m.r / n, m.g / n, m.b / n};
  }

  /// Share of the rectangle's pixels darker than a dim grey.
  double darkShare(int x0, int y0, int w, int h) const {
    constexpr int kDark = 50 * 3;
    int dark = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
        if (p[0] + p[1] + p[2] < kDark) ++dark;
      }
    return static_cast<double>(dark) / (static_cast<double>(w) * h);
  }

  th::testing::TestWorld tw;
  std::unique_ptr<th::Window> window;
  std::unique_ptr<th::GlRenderer> gl;
  std::vector<uint8_t> pixels;
};

TEST_F(DemoScreenshot, ShowsTheSkyAboveTheTerrainAndTheDashboardInItsPlace) {
  for (int i = 0; i < kFrames; ++i) {
    window->pollEvents(nullptr);
    tw->step(th::testing::TestWorld::kFrame);
    window->swap();
  }
  const auto file = std::filesystem::temp_directory_path() / "timberhaul-demo-stage.png";
  ASSERT_TRUE(gl->saveScreenshot(file));
  std::printf("screenshot: %s\n", file.c_str());
  pixels = gl->readPixels();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));

  std::set<uint32_t> colours;
  for (size_t i = 0; i < pixels.size(); i += 4 * 97)
    colours.insert(static_cast<uint32_t>(pixels[i] >> 3) << 10 | static_cast<uint32_t>(pixels[i + 1] >> 3) << 5 |
                   static_cast<uint32_t>(pixels[i + 2] >> 3));
  EXPECT_GT(colours.size(), 50u) << "the picture is not blank";

  // The sky: a strip along the top edge, left of the cab's buttons and above the dialogue box.
  const Mean sky = mean(330, 2, 300, 20);
  EXPECT_GT(sky.b, sky.r) << "sky " << sky.r << " " << sky.g << " " << sky.b;
  EXPECT_GT(sky.brightness(), 100);
  // The terrain: the lower middle of the picture, between the steering wheel and the dashboard.
  const Mean ground = mean(360, 470, 140, 50);
  EXPECT_GT(ground.g, ground.b) << "ground " << ground.r << " " << ground.g << " " << ground.b;
  EXPECT_LT(ground.b, sky.b);

  th::GameObject* dashboard = tw->find(levels::kDashboard);
  ASSERT_NE(dashboard, nullptr);
  const th::Rect r = dashboard->getComponent<th::RectBox>()->screenRect();
  ASSERT_GT(r.width, 100);
  ASSERT_GT(r.height, 50);
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.width, kWidth);
  EXPECT_LT(r.y + r.height, kHeight / 2.0f) << "the dashboard sits at the bottom";
  // Its panel is dark where the scene behind it is not.
  const int top = kHeight - static_cast<int>(r.y + r.height);
  const double panel = darkShare(static_cast<int>(r.x), top, static_cast<int>(r.width), static_cast<int>(r.height));
  EXPECT_GT(panel, 0.3) << "dark share of the dashboard";
  EXPECT_LT(darkShare(360, 470, 140, 50), 0.05) << "dark share of the ground";
}

}  // namespace
}  // namespace content
