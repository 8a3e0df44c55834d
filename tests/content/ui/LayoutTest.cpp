#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "tests/content/ui/ScreenTour.h"

namespace content::ui {
namespace {

struct Resolution {
  int width, height;
};

class ShellLayout : public ::testing::TestWithParam<Resolution> {};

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
    if (!box) continue;
    const th::Rect r = box->screenRect();
    th::GameObject* hit = events.raycast({r.x + r.width / 2, r.y + r.height / 2});
    if (hit && (hit == &control->gameObject() || isAncestor(control->gameObject(), *hit))) controls.push_back(control);
  }
  return controls;
}

float overlapArea(const th::Rect& a, const th::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

TEST_P(ShellLayout, NoControlLiesOnAnotherOrOutsideTheSafeArea) {
  const Resolution screen = GetParam();
  static std::atomic<int> run{0};
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("timberhaul-layout-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
  {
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
      testing::runRealSeconds(world, 1.5);
      const auto controls = pressableControls(world);
      EXPECT_FALSE(controls.empty()) << "every screen offers a way on";
      for (size_t i = 0; i < controls.size(); ++i) {
        const th::GameObject& a = controls[i]->gameObject();
        const th::Rect ra = a.getComponent<th::RectBox>()->screenRect();
        EXPECT_TRUE(ra.x >= safe.x - 1 && ra.y >= safe.y - 1 && ra.x + ra.width <= safe.x + safe.width + 1 &&
                    ra.y + ra.height <= safe.y + safe.height + 1)
            << a.name() << " leaves the safe area";
        for (size_t j = i + 1; j < controls.size(); ++j) {
          const th::GameObject& b = controls[j]->gameObject();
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

INSTANTIATE_TEST_SUITE_P(Screens, ShellLayout,
                         ::testing::Values(Resolution{1280, 720}, Resolution{1920, 1080}, Resolution{2160, 1080},
                                           Resolution{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace content::ui
