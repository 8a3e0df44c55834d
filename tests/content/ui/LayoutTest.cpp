/*
 * Opens the shell's screens at several resolutions and measures the controls in screen pixels. One
 * suite tours the screens and checks that the controls a player could press stay inside the safe
 * area and clear of each other. The other looks closely at single panels: switch knobs, slider
 * handles, stage cards and prize amounts. Both let simulated time pass after opening something,
 * since rectangles are meaningful only once the screen has settled. Each run keeps its data in a
 * temporary directory of its own, deleted after the world has quit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <numeric>
#include <unistd.h>

#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/publisher/flows/AdsLevelUnlock.h"
#include "game/shell/GirdPanel.h"
#include "game/shell/SettingPanel.h"
#include "game/shell/SignPanel.h"
#include "game/shell/UIManager.h"
#include "game/stage/MainMenu.h"
#include "tests/content/ui/ScreenTour.h"

namespace content::ui {
namespace {

struct Resolution {
  int width, height;
};

class ShellLayout : public ::testing::TestWithParam<Resolution> {};

// An object is not its own ancestor, because the walk starts at its parent; callers that accept
// the object itself compare for that separately.
bool isAncestor(const th::GameObject& ancestor, const th::GameObject& object) {
  for (const th::Transform* t = object.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

/// The controls a player can press now: active, interactable, and on top at their own centre.
std::vector<th::Selectable*> pressableControls(th::World& world) {
  auto& events = world.system<th::EventSystem>();
  std::vector<th::Selectable*> controls;
  for (th::Selectable* control : world.findObjectsOfType<th::Selectable>()) {
    if (!control->isInteractable()) continue;
    const auto* box = control->gameObject().getComponent<th::RectBox>();
    // Leaving out controls without a box lets the layout test read the box of any returned control
    // without a null check.
    if (!box) continue;
    const th::Rect r = box->screenRect();
    th::GameObject* hit = events.raycast({r.x + r.width / 2, r.y + r.height / 2});
    // The topmost hit at the centre is often a child, such as a button's label, and still counts
    // as the control. A control with a dialog over its centre is left out.
    if (hit && (hit == &control->gameObject() || isAncestor(control->gameObject(), *hit))) controls.push_back(control);
  }
  return controls;
}

// Rectangles {0, 0, 100, 50} and {90, 40, 100, 50} share 10 by 10, giving 100. Both extents must
// be positive: for boxes apart on both axes they are both negative, and their product would look
// like an overlap.
float overlapArea(const th::Rect& a, const th::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

TEST_P(ShellLayout, NoControlLiesOnAnotherOrOutsideTheSafeArea) {
  const Resolution screen = GetParam();
  // The process id separates test processes running side by side, and the counter separates the
  // resolutions run within one process.
  static std::atomic<int> run{0};
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("timberhaul-layout-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
  {
    // The inner block destroys the world before its data directory is removed.
    th::World world;
    world.log().setSink([](const th::LogLine&) {});
    testing::openHomeScreen(world, dataDir, screen.width, screen.height);
    // A phone's notch: the safe area leaves 60 pixels at the left and right of wide screens.
    const bool wide = screen.width * 9 > screen.height * 18;
    const float inset = wide ? 60.0f : 0.0f;
    world.system<th::Platform>().setSafeArea(
        {inset, 0, static_cast<float>(screen.width) - 2 * inset, static_cast<float>(screen.height)});
    testing::runRealSeconds(world, 0.2);
    const th::Rect safe = world.system<th::Platform>().safeArea();
    for (const testing::Screen& shown : testing::shellScreens()) {
      SCOPED_TRACE(shown.name);
      shown.open(world);
      // Measured too early, controls still moving or growing in would give false positions. The
      // wait after closing likewise keeps one screen from being measured with the next.
      testing::runRealSeconds(world, 1.5);
      const auto controls = pressableControls(world);
      EXPECT_FALSE(controls.empty()) << "every screen offers a way on";
      for (size_t i = 0; i < controls.size(); ++i) {
        const th::GameObject& a = controls[i]->gameObject();
        const th::Rect ra = a.getComponent<th::RectBox>()->screenRect();
        // One pixel of slack on each side absorbs rounding in the scaled layout.
        EXPECT_TRUE(ra.x >= safe.x - 1 && ra.y >= safe.y - 1 && ra.x + ra.width <= safe.x + safe.width + 1 &&
                    ra.y + ra.height <= safe.y + safe.height + 1)
            << a.name() << " leaves the safe area";
        // Starting at i + 1 compares each pair once and never a control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j) {
          const th::GameObject& b = controls[j]->gameObject();
          // A control nested in another overlaps it by design.
          if (isAncestor(a, b) || isAncestor(b, a)) continue;
          EXPECT_LE(overlapArea(ra, b.getComponent<th::RectBox>()->screenRect()), 1.0f)
              << a.name() << " overlaps " << b.name();
        }
      }
      shown.close(world);
      testing::runRealSeconds(world, 1.5);
    }
    world.quit();
  }
  std::filesystem::remove_all(dataDir);
}

float centreX(const th::GameObject& object) {
  const th::Rect r = object.getComponent<th::RectBox>()->screenRect();
  return r.x + r.width / 2;
}

/// The switch's knob that is drawn now: exactly one of its two shows.
const th::GameObject* shownKnob(const th::Toggle& toggle) {
  const th::GameObject* shown = nullptr;
  // Graphics that are unset or disabled are skipped, and null comes back when neither shows, so
  // callers assert the result first. The check inside is an EXPECT because gtest's ASSERT needs a
  // function returning void.
  for (const auto* graphic : {toggle.graphic.get(), toggle.offGraphic.get()})
    if (graphic && graphic->enabled()) {
      EXPECT_EQ(shown, nullptr) << "both knobs show";
      shown = &graphic->gameObject();
    }
  return shown;
}

/// The shell as a newcomer meets it: states that read at a glance and amounts beside their coins.
class ShellDetails : public ::testing::TestWithParam<Resolution> {
protected:
  void SetUp() override {
    world.log().setSink([](const th::LogLine&) {});
    testing::openHomeScreen(world, dataDir, GetParam().width, GetParam().height);
  }
  void TearDown() override {
    // Quitting comes first so that whatever the world still writes on its way out is deleted too.
    world.quit();
    std::filesystem::remove_all(dataDir);
  }
  th::World world;
  // The width is enough to tell this suite's directories apart, as its two resolutions differ in
  // it.
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                        ("timberhaul-details-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(GetParam().width));
};

TEST_P(ShellDetails, SwitchesShowTheirStateAndBarsAHandleAtTheirValue) {
  // The argument true includes inactive objects; the panel is only switched on in the next step.
  auto& setting = *world.findObjectOfType<game::SettingPanel>(true);
  setting.gameObject().setActive(true);
  testing::runRealSeconds(world, 1.0);
  for (th::Toggle* toggle : {setting.musicToggle.get(), setting.soundToggle.get()}) {
    ASSERT_NE(toggle, nullptr);
    SCOPED_TRACE(toggle->gameObject().name());
    const float middle = centreX(toggle->gameObject());
    // Both states are set explicitly, so the outcome does not depend on the saved setting.
    toggle->setIsOn(true);
    ASSERT_NE(shownKnob(*toggle), nullptr);
    EXPECT_GT(centreX(*shownKnob(*toggle)), middle) << "an on switch has its knob at the right";
    toggle->setIsOn(false);
    ASSERT_NE(shownKnob(*toggle), nullptr);
    EXPECT_LT(centreX(*shownKnob(*toggle)), middle) << "an off switch has its knob at the left";
  }
  for (th::Slider* slider : {setting.musicSlider.get(), setting.soundSlider.get()}) {
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->handleRect.get(), nullptr) << "a volume bar has a handle";
    const th::Rect bar = slider->gameObject().getComponent<th::RectBox>()->screenRect();
    // The two ends of the range pin the mapping: a bar at x = 100 that is 200 wide must have its
    // handle centred at 100 and then at 300.
    for (float value : {0.0f, 1.0f}) {
      slider->setValue(value);
      EXPECT_NEAR(centreX(slider->handleRect->gameObject()), bar.x + value * bar.width, 1.0f);
    }
  }
}

TEST_P(ShellDetails, StageCardsRowsAreCentredAndTheirLocksRounded) {
  auto& menu = *world.findObjectOfType<game::MainMenu>(true);
  menu.NewGame();
  testing::runRealSeconds(world, 0.5);
  for (const auto& page : menu.Stages) {
    page->setActive(true);
    std::map<int, std::vector<float>> rows;
    for (th::Transform* card : page->transform().children()) {
      const th::Rect r = card->gameObject().getComponent<th::RectBox>()->screenRect();
      // Cards whose y rounds to the same pixel form one row, so tiny layout differences do not
      // split it.
      rows[static_cast<int>(std::lround(r.y))].push_back(r.x + r.width / 2);
    }
    ASSERT_FALSE(rows.empty());
    const auto mean = [](const std::vector<float>& xs) {
      return std::accumulate(xs.begin(), xs.end(), 0.0f) / static_cast<float>(xs.size());
    };
    // Rows are compared with each other, not with the screen. Cards centred at 100, 200 and 300
    // average 200, and so does a shorter row at 150 and 250; a row aligned left would not.
    const float first = mean(rows.begin()->second);
    for (const auto& [y, xs] : rows) EXPECT_NEAR(mean(xs), first, 1.0f) << page->name() << " row at " << y;
  }
  for (const auto& lock : world.findObjectOfType<game::AdsLevelUnlock>(true)->AdButton) {
    // The lock is a direct child of the card it covers, so the parent supplies the sprite to
    // match.
    const auto* card = lock->transform().parent()->gameObject().getComponent<th::Image>();
    EXPECT_EQ(lock->getComponent<th::Image>()->sprite, card->sprite) << "the lock takes the card's rounded corners";
  }
}

TEST_P(ShellDetails, SignInAndNineBoxAmountsShowBesideTheirPrize) {
  auto* sign = game::showPanel<game::SignPanel>(world);
  ASSERT_NE(sign, nullptr);
  for (const auto& day : sign->checkInButtons) {
    const th::Transform* coins = day->transform().find("Coins");
    ASSERT_NE(coins, nullptr);
    const th::Transform* coin = coins->find("Icon");
    ASSERT_NE(coin, nullptr) << day->name() << ": the amount has a coin";
    EXPECT_EQ(coin->gameObject().getComponent<th::Image>()->sprite, "IconCoin");
    // The coin is a child of the amount's box but sits outside it: its centre must lie left of the
    // box's left edge.
    EXPECT_LT(centreX(coin->gameObject()), coins->gameObject().getComponent<th::RectBox>()->screenRect().x);
  }
  // The sign-in panel is put away before the next panel is shown.
  game::hidePanel<game::SignPanel>(world);
  auto* gird = game::showPanel<game::GirdPanel>(world);
  ASSERT_NE(gird, nullptr);
  for (const auto& img : gird->imgs) {
    const th::Transform* amount = img->reward->transform().find("amount");
    ASSERT_NE(amount, nullptr) << "cell " << img->id << " says what it gives";
    // A cell's id is its index into kPrizes, so ids must stay within that table. The text is the
    // bare number: a count of 50 reads "50".
    EXPECT_EQ(amount->gameObject().getComponent<th::Text>()->text,
              std::to_string(game::GirdPanel::kPrizes[static_cast<size_t>(img->id)].count));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShellDetails, ::testing::Values(Resolution{1280, 720}, Resolution{844, 390}),
                         [](const auto& info) {
                           // Gtest accepts only letters, digits and underscores in these names,
                           // hence the form 1280x720.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The shapes range from 4:3 through 16:9 at two sizes to 2:1, because controls that fit one
// proportion can collide in another.
INSTANTIATE_TEST_SUITE_P(Screens, ShellLayout,
                         ::testing::Values(Resolution{1280, 720}, Resolution{1920, 1080}, Resolution{2160, 1080},
                                           Resolution{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace content::ui
