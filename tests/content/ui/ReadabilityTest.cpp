#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/window/Window.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDraw.h"
#include "game/common/BuildList.h"
#include "game/stage/MainMenu.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/services/ADCanvasInfo.h"
#include "game/stage/StageTitle.h"
#include "tests/content/ui/ScreenTour.h"

namespace content::ui {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kMinimumContrast = 4.5;
// A pixel belongs to a text when drawing the text changed it by this much (sum of channels).
constexpr int kGlyphDifference = 60;
// Pixels a glyph's antialiasing may reach past its box.
constexpr float kEdgeTolerance = 3;
// The share of a text's glyph pixels allowed below the contrast: stray pixels where two backgrounds meet.
constexpr double kRimShare = 0.02;
constexpr float kOpaque = 0.9f;
constexpr th::Color kProbe{1, 0, 1, 1};

double channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(double r, double g, double b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Frame {
  std::vector<uint8_t> rgba;
  /// Channels at (x, y) counted from the bottom-left, as screen rectangles run.
  const uint8_t* at(int x, int y) const { return &rgba[static_cast<size_t>(((kHeight - 1 - y) * kWidth + x) * 4)]; }
};

struct Shown {
  th::Text* text;
  th::Rect rect;
  th::Color color;
};

th::Rect grown(const th::Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
bool overlaps(const th::Rect& a, const th::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
float margin(const th::Rect& r) { return 8 + r.height * 0.5f; }

/// The game's world in a hidden 1280 x 720 window, rendering through GL.
class Readability : public ::testing::Test {
protected:
  void SetUp() override {
    th::WindowDef def;
    def.width = kWidth;
    def.height = kHeight;
    def.hidden = true;
    def.vsync = false;
    window = th::Window::open(def, world.log());
    if (!window) {
      if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb on this machine";
      FAIL() << "no GL window although Xvfb exists; run under xvfb-run -a";
    }
    world.log().setSink([](const th::LogLine&) {});
    dataDir = std::filesystem::temp_directory_path() / ("timberhaul-readability-" + std::to_string(::getpid()));
  }
  void TearDown() override {
    if (auto* render = world.findSystem<th::RenderSystem>()) render->setDevice(nullptr);
    world.quit();
    std::filesystem::remove_all(dataDir);
  }
  void open(bool chinese) {
    testing::openHomeScreen(world, dataDir, kWidth, kHeight, chinese);
    // Frames render only when a picture is taken: settling a screen draws nothing.
    gl = std::make_unique<th::GlRenderer>(*window, world.log());
  }
  Frame render() {
    world.system<th::RenderSystem>().setDevice(gl.get());
    world.step(0);
    world.system<th::RenderSystem>().setDevice(nullptr);
    return {gl->readPixels()};
  }
  /// Texts a player sees: drawn, not empty, and not hidden by the pictures drawn after them
  /// (a dialog over the home screen).
  std::vector<Shown> visibleTexts() {
    std::vector<const th::UiDrawItem*> items;
    const auto canvases = th::collectUiDraws(world);
    for (const th::UiCanvasDraw& canvas : canvases)
      for (const th::UiDrawItem& item : canvas.items) items.push_back(&item);
    std::vector<Shown> shown;
    for (size_t i = 0; i < items.size(); ++i) {
      const th::UiDrawItem& item = *items[i];
      // A text still growing in with its button (scaled to nothing) is not there yet.
      if (!item.text || item.text->text.empty() || item.color.a <= 0.5f || item.screenRect.width < 2 ||
          item.screenRect.height < 2)
        continue;
      const th::Vector2 centre = item.screenRect.center();
      // What still shows through the pictures drawn over it (a dialog's dimming backdrops multiply).
      double through = 1;
      for (size_t j = i + 1; j < items.size(); ++j)
        if (!items[j]->text && items[j]->screenRect.contains(centre)) through *= 1 - items[j]->color.a;
      const bool covered = through < 1 - kOpaque;
      if (!covered) shown.push_back({const_cast<th::Text*>(item.text), item.screenRect, item.color});
    }
    return shown;
  }
  /// Texts far enough apart to be told apart in one picture.
  static std::vector<std::vector<Shown>> groups(const std::vector<Shown>& texts) {
    std::vector<std::vector<Shown>> out;
    for (const Shown& t : texts) {
      auto fits = [&](const std::vector<Shown>& group) {
        return std::none_of(group.begin(), group.end(), [&](const Shown& o) {
          return overlaps(grown(t.rect, margin(t.rect)), grown(o.rect, margin(o.rect)));
        });
      };
      auto it = std::find_if(out.begin(), out.end(), fits);
      if (it == out.end())
        out.push_back({t});
      else
        it->push_back(t);
    }
    return out;
  }

  /// Draws every visible text alone against what lies behind it: each must show, stay in its box
  /// and its own colour must stand out from the pixels behind its glyphs.
  void expectReadable(const std::string& screen) {
    SCOPED_TRACE(screen);
    const std::vector<Shown> texts = visibleTexts();
    ASSERT_FALSE(texts.empty());
    for (const Shown& t : texts) t.text->color.a = 0;
    const Frame behind = render();
    for (const auto& group : groups(texts)) {
      // Glyphs are found in a colour no background has, so white on white still shows where it is.
      for (const Shown& t : group) {
        t.text->color = kProbe;
        t.text->verticalOverflow = th::Text::VerticalOverflow::Overflow;
      }
      const Frame drawn = render();
      for (const Shown& t : group) check(t, drawn, behind);
      for (const Shown& t : group) {
        t.text->color.a = 0;
        t.text->verticalOverflow = th::Text::VerticalOverflow::Truncate;
      }
    }
    for (const Shown& t : texts) t.text->color = t.color;
  }

  void check(const Shown& t, const Frame& drawn, const Frame& behind) {
    const std::string what = "\"" + t.text->text + "\" (" + t.text->gameObject().name() + ")";
    const double textLuminance = luminance(t.color.r, t.color.g, t.color.b);
    const th::Rect area = grown(t.rect, margin(t.rect));
    const th::Rect box = grown(t.rect, kEdgeTolerance);
    std::vector<double> ratios;
    int outside = 0;
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(kHeight, static_cast<int>(area.y + area.height));
         ++y)
      for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(kWidth, static_cast<int>(area.x + area.width));
           ++x) {
        const uint8_t* d = drawn.at(x, y);
        const uint8_t* b = behind.at(x, y);
        if (std::abs(d[0] - b[0]) + std::abs(d[1] - b[1]) + std::abs(d[2] - b[2]) < kGlyphDifference) continue;
        if (x < box.x || x > box.x + box.width || y < box.y || y > box.y + box.height) ++outside;
        ratios.push_back(contrast(textLuminance, luminance(b[0] / 255.0, b[1] / 255.0, b[2] / 255.0)));
      }
    if (ratios.empty() && std::getenv("TH_DEBUG_DIR")) {
      static int n = 0;
      th::writePng(std::filesystem::path(std::getenv("TH_DEBUG_DIR")) / ("drawn" + std::to_string(n) + ".png"), kWidth,
                   kHeight, drawn.rgba);
      th::writePng(std::filesystem::path(std::getenv("TH_DEBUG_DIR")) / ("behind" + std::to_string(n++) + ".png"),
                   kWidth, kHeight, behind.rgba);
      std::printf("DEBUG %s rect %f %f %f %f\n", what.c_str(), t.rect.x, t.rect.y, t.rect.width, t.rect.height);
    }
    ASSERT_FALSE(ratios.empty()) << what << " draws nothing";
    EXPECT_EQ(outside, 0) << what << " runs out of its box: clipped when drawn";
    std::sort(ratios.begin(), ratios.end());
    const double worst = ratios[static_cast<size_t>(static_cast<double>(ratios.size()) * kRimShare)];
    EXPECT_GE(worst, kMinimumContrast) << what << " against what lies behind it";
  }

  void screenshot(const std::string& name) {
    const char* folder = std::getenv("TH_SCREENSHOT_DIR");
    if (!folder) return;
    render();
    gl->saveScreenshot(std::filesystem::path(folder) / (name + ".png"));
  }

  th::World world;
  std::unique_ptr<th::Window> window;
  std::unique_ptr<th::GlRenderer> gl;
  std::filesystem::path dataDir;
};

std::string fileName(std::string name) {
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

bool nativeAdShown(th::World& world) {
  for (const auto* ad : world.findObjectsOfType<game::ADCanvasInfo>(true))
    if (ad->NativeAd && ad->NativeAd->activeInHierarchy()) return true;
  return false;
}

TEST_F(Readability, EveryShellScreenReadsAt1280x720) {
  open(false);
  for (const testing::Screen& screen : testing::shellScreens()) {
    screen.open(world);
    testing::runRealSeconds(world, 1.5);
    // The tour outlasts the host's timed pushes: a pushed ad would hide the panel it looks at.
    EXPECT_FALSE(nativeAdShown(world)) << screen.name << " lies under a native ad";
    expectReadable(screen.name);
    screenshot(fileName(screen.name));
    screen.close(world);
    testing::runRealSeconds(world, 1.5);
  }
}

TEST_F(Readability, TheChineseShellReads) {
  open(true);
  for (const testing::Screen& screen : testing::shellScreens()) {
    if (screen.name != "home" && screen.name != "settings" && screen.name != "stage select") continue;
    screen.open(world);
    testing::runRealSeconds(world, 1.5);
    expectReadable(screen.name + " (Chinese)");
    screenshot(fileName(screen.name) + "-zh");
    screen.close(world);
    testing::runRealSeconds(world, 1.5);
  }
}

TEST_F(Readability, TheLoadingScreenNamesTheStageItOpens) {
  open(false);
  // A stage opens from the stage select, which has put the home screen away.
  world.findObjectOfType<game::MainMenu>()->NewGame();
  auto& prefs = world.system<th::Prefs>();
  prefs.setInt(game::keys::kLoadLevel, game::scenes::kFirstLevel - game::scenes::kLevelOffset);
  prefs.setInt(game::keys::kStage, 0);
  world.system<th::SceneManager>().loadScene(game::scenes::kLoadingName);
  testing::runRealSeconds(world, 0.3);
  auto* title = world.findObjectOfType<game::StageTitle>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->label->text, game::stageTitle(world, 0));
  EXPECT_EQ(title->label->text.rfind("1", 0), 0u) << "the stage's number leads";
  expectReadable("loading");
  screenshot("loading");
}

}  // namespace
}  // namespace content::ui
