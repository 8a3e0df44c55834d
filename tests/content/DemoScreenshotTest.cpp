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
/// Enough for every label to take its language (at most 0.5 s) and the stage to settle.
constexpr int kShortFrames = 45;

/// Distinct colours (5 bits a channel) among a sample of the picture's pixels.
size_t colourCount(const std::vector<uint8_t>& pixels) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i < pixels.size(); i += 4 * 97)
    colours.insert(static_cast<uint32_t>(pixels[i] >> 3) << 10 | static_cast<uint32_t>(pixels[i + 1] >> 3) << 5 |
                   static_cast<uint32_t>(pixels[i + 2] >> 3));
  return colours.size();
}

/// Share of the pixels whose colour differs clearly between two pictures of the same size.
double changedShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  constexpr int kClearly = 40;
  size_t changed = 0;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    changed += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > kClearly;
  return static_cast<double>(changed) / static_cast<double>(a.size() / 4);
}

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
    tw->system<th::RenderSystem>().setDevice(gl.get());
    game::addStorySystems(*tw);
    registerContent(*tw);
    tw->system<th::Platform>().setScreenSize(window->width(), window->height());
    tw->system<th::Prefs>().setInt(game::keys::kStage, 0);
  }
  void TearDown() override {
    if (auto* r = tw->findSystem<th::RenderSystem>()) r->setDevice(nullptr);
  }

  /// Opens the scene at build position `scene`, draws `frames` frames and reads the picture back,
  /// also saved as a PNG named `name` in the temporary folder.
  std::vector<uint8_t> draw(int scene, const char* name, int frames = kFrames) {
    tw->system<th::SceneManager>().loadScene(scene);
    for (int i = 0; i < frames; ++i) {
      window->pollEvents(nullptr);
      tw->step(th::testing::TestWorld::kFrame);
      window->swap();
    }
    const auto file = std::filesystem::temp_directory_path() / name;
    EXPECT_TRUE(gl->saveScreenshot(file));
    std::printf("screenshot: %s\n", file.c_str());
    std::vector<uint8_t> picture = gl->readPixels();
    EXPECT_EQ(picture.size(), static_cast<size_t>(kWidth * kHeight * 4));
    return picture;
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

  th::testing::TestWorld tw{{.physics = true, .render = true, .textures = true}};
  std::unique_ptr<th::Window> window;
  std::unique_ptr<th::GlRenderer> gl;
  std::vector<uint8_t> pixels;
};

TEST_F(DemoScreenshot, ShowsTheSkyAboveTheTerrainAndTheDashboardInItsPlace) {
  pixels = draw(game::scenes::kFirstLevel, "timberhaul-demo-stage.png");
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));

  EXPECT_GT(colourCount(pixels), 50u) << "the picture is not blank";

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
  // Grass beside the track, clear of its darker verges and ruts: lit, not in shadow.
  EXPECT_LT(darkShare(150, 420, 150, 40), 0.05) << "dark share of the ground";
}


TEST_F(DemoScreenshot, TheMenuAndTheEndingDrawScenesOfTheirOwn) {
  // The stage first: the title scenes must not keep the fog it leaves behind.
  const std::vector<uint8_t> stage = draw(game::scenes::kFirstLevel, "timberhaul-stage.png", kShortFrames);
  pixels = draw(game::scenes::kMenu, "timberhaul-menu.png", kShortFrames);
  const std::vector<uint8_t> ending = draw(game::scenes::kEnding, "timberhaul-ending.png", kShortFrames);
  ASSERT_EQ(pixels.size(), stage.size());
  ASSERT_EQ(ending.size(), stage.size());
  EXPECT_GT(colourCount(pixels), 50u) << "the menu is not blank";
  EXPECT_GT(colourCount(ending), 50u) << "the ending is not blank";
  EXPECT_GT(changedShare(pixels, stage), 0.3) << "the menu shows its own scene, not a stage";
  EXPECT_GT(changedShare(ending, pixels), 0.3) << "the ending shows its own scene, not the menu";

  // The red truck stands in the middle, between the shell's columns of buttons.
  int red = 0;
  constexpr int kX0 = 400, kY0 = 250, kW = 480, kH = 250;
  for (int y = kY0; y < kY0 + kH; ++y)
    for (int x = kX0; x < kX0 + kW; ++x) {
      const uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
      red += p[0] > 150 && p[1] < 90 && p[2] < 90;
    }
  EXPECT_GT(red, kW * kH / 20) << "truck-red pixels in the middle of the menu";
  const Mean sky = mean(500, 2, 300, 20);
  EXPECT_GT(sky.b, sky.r) << "a morning sky over the menu";
  // The forest behind the truck, not fog: green treetops over the truck's right.
  const Mean forest = mean(900, 200, 150, 150);
  EXPECT_GT(forest.g, forest.b) << "forest " << forest.r << " " << forest.g << " " << forest.b;
}

}  // namespace
}  // namespace content

namespace content {
namespace {

TEST_F(DemoScreenshot, OneStageOfEachMapDrawsAPictureOfItsOwn) {
  struct MapStage {
    int stage;
    const char* file;
  };
  const MapStage maps[] = {{0, "timberhaul-forest.png"},
                           {3, "timberhaul-hills.png"},
                           {5, "timberhaul-river.png"},
                           {17, "timberhaul-snow.png"}};
  std::vector<std::vector<uint8_t>> pictures;
  for (const MapStage& m : maps) {
    tw->system<th::Prefs>().setInt(game::keys::kStage, m.stage);
    pictures.push_back(draw(game::scenes::kFirstLevel, m.file, kShortFrames));
    ASSERT_EQ(pictures.back().size(), static_cast<size_t>(kWidth * kHeight * 4)) << m.file;
    EXPECT_GT(colourCount(pictures.back()), 50u) << m.file << " is not blank";
  }
  for (size_t a = 0; a < pictures.size(); ++a)
    for (size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_GT(changedShare(pictures[a], pictures[b]), 0.3) << maps[a].file << " and " << maps[b].file << " differ";
}

}  // namespace
}  // namespace content
