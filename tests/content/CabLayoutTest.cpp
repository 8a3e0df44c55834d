#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/levels/StageKit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/logging/Targetter.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/story/Story.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

struct Screen {
  int width, height;
  /// Pixels the safe area leaves out on the left and right (a notch, rounded corners).
  float inset;
};

/// One control a finger can press, where it lies on the screen.
struct Control {
  std::string name;
  th::Rect rect;
  const th::GameObject* object;
};

std::string text(const th::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.xMin())) + ", " + std::to_string(static_cast<int>(r.yMin())) + ")-(" +
         std::to_string(static_cast<int>(r.xMax())) + ", " + std::to_string(static_cast<int>(r.yMax())) + ")";
}

bool inside(const th::Rect& inner, const th::Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
         inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

bool related(const th::GameObject& a, const th::GameObject& b) {
  return a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform());
}

/// The stage's first level scene laid out on one screen.
struct StageScreen {
  explicit StageScreen(const Screen& screen) {
    game::addStorySystems(*tw);
    registerContent(*tw);
    // What the start scene leaves for the whole run: the receiver the cab's controls report through.
    th::GameObject& receiver = tw->createObject("ClientIdeMessage");
    receiver.addComponent<game::ClientIdeMessage>();
    tw->dontDestroyOnLoad(receiver);
    auto& platform = tw->system<th::Platform>();
    platform.setScreenSize(screen.width, screen.height);
    safe = {screen.inset, 0, static_cast<float>(screen.width) - 2 * screen.inset, static_cast<float>(screen.height)};
    platform.setSafeArea(safe);
    tw->system<th::Prefs>().setInt(game::keys::kStage, 0);
    tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
    tw.frames(3);
  }

  /// Every control shown: buttons, sliders and their knobs, pedals, the steering wheel.
  std::vector<Control> controls() {
    std::vector<Control> out;
    auto add = [&](const th::Component& c, const std::string& what) {
      if (!c.isActiveAndEnabled()) return;
      if (const auto* box = c.gameObject().getComponent<th::RectBox>())
        out.push_back({c.gameObject().name() + what, box->screenRect(), &c.gameObject()});
    };
    for (th::Selectable* s : tw->findObjectsOfType<th::Selectable>()) {
      add(*s, "");
      if (auto* slider = dynamic_cast<th::Slider*>(s); slider && slider->handleRect)
        out.push_back({s->gameObject().name() + " knob", slider->handleRect->screenRect(), &slider->handleRect->gameObject()});
    }
    for (th::TouchPedal* p : tw->findObjectsOfType<th::TouchPedal>()) add(*p, "");
    for (th::SteeringWheelControl* w : tw->findObjectsOfType<th::SteeringWheelControl>()) add(*w, "");
    // The dialogue and the way to the finish take no touch, but nothing may lie on them either.
    for (const char* readout : {"InfoBox", "GoalReadout"})
      if (th::GameObject* o = tw->find(readout); o && o->activeInHierarchy())
        out.push_back({readout, o->getComponent<th::RectBox>()->screenRect(), o});
    return out;
  }

  /// "a and b" for every two controls that lie on each other, and every control off the safe area.
  std::vector<std::string> faults() {
    tw->system<th::EventSystem>().layout();
    std::vector<std::string> found;
    const std::vector<Control> shown = controls();
    for (size_t i = 0; i < shown.size(); ++i) {
      if (!inside(shown[i].rect, safe))
        found.push_back(shown[i].name + " " + text(shown[i].rect) + " outside the safe area " + text(safe));
      for (size_t j = i + 1; j < shown.size(); ++j)
        if (shown[i].rect.overlaps(shown[j].rect) && !related(*shown[i].object, *shown[j].object))
          found.push_back(shown[i].name + " " + text(shown[i].rect) + " over " + shown[j].name + " " + text(shown[j].rect));
    }
    return found;
  }

  th::testing::TestWorld tw{{.physics = true, .render = true}};
  th::Rect safe;
};

class CabLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(CabLayout, NoControlLiesOnAnotherOrOffTheSafeAreaWhateverTheLeverAndSteering) {
  StageScreen stage(GetParam());
  ASSERT_GE(stage.controls().size(), 8u) << "the cab's controls are missing";
  ASSERT_NE(stage.tw->find("InfoBox"), nullptr) << "the stage has no dialogue box";
  th::GameObject* lever = stage.tw->find(levels::kGearLever);
  ASSERT_NE(lever, nullptr);
  auto* slider = lever->getComponent<th::Slider>();
  for (int position : {game::TRK_CarControllerV3::kLeverPark, game::TRK_CarControllerV3::kLeverReverse,
                       game::TRK_CarControllerV3::kLeverNeutral, game::TRK_CarControllerV3::kLeverDrive}) {
    slider->setValue(static_cast<float>(position));
    stage.tw.frames(1);
    for (const std::string& fault : stage.faults()) ADD_FAILURE() << "lever at " << position << ": " << fault;
  }
  // The steering wheel takes the place of the steering buttons when the player picks it.
  for (th::DrivingControls* controls : stage.tw->findObjectsOfType<th::DrivingControls>()) {
    controls->setEnabled(false);
    controls->leftButton->gameObject().setActive(false);
    controls->rightButton->gameObject().setActive(false);
    controls->steeringWheel->gameObject().setActive(true);
  }
  stage.tw.frames(1);
  for (const std::string& fault : stage.faults()) ADD_FAILURE() << "with the steering wheel: " << fault;
}

TEST_P(CabLayout, TreeMarkersStayOnTheScreenClearOfTheDashboardAndTheControls) {
  StageScreen stage(GetParam());
  th::GameObject* search = stage.tw->find("TreeSearchButton");
  ASSERT_NE(search, nullptr);
  // A tree close in front and two far out to the sides, beyond the edges of the search view.
  const th::Transform& hook = stage.tw->findWithTag("HookPoint")->transform();
  const th::Vector3 ahead = hook.forward(), side = hook.right();
  for (th::Vector3 at : {hook.position() + ahead * 3 + side * 0.5f, hook.position() + ahead * 5 + side * 12, hook.position() + ahead * 4 - side * 10}) {
    th::GameObject& tree = stage.tw->createObject("Tree");
    tree.setTag("Tree");
    tree.transform().setPosition({at.x, 0, at.z});
  }
  // The first stage's lesson keeps the winch locked until the truck reaches it; unlock it here.
  search->getComponent<th::Button>()->setInteractable(true);
  search->getComponent<th::Button>()->press();
  stage.tw.frames(90);
  stage.tw->system<th::EventSystem>().layout();
  const th::GameObject* dashboard = stage.tw->find(levels::kDashboard);
  ASSERT_NE(dashboard, nullptr);
  const th::Rect dash = dashboard->getComponent<th::RectBox>()->screenRect();
  std::vector<Control> markers, others;
  for (const Control& c : stage.controls())
    (c.object->getComponent<game::Targetter>() ? markers : others).push_back(c);
  ASSERT_FALSE(markers.empty()) << "no tree near the start to mark";
  for (const Control& m : markers) {
    EXPECT_TRUE(inside(m.rect, stage.safe)) << m.name << " " << text(m.rect);
    EXPECT_FALSE(m.rect.overlaps(dash)) << m.name << " " << text(m.rect) << " behind the dashboard " << text(dash);
    for (const Control& o : others)
      EXPECT_FALSE(m.rect.overlaps(o.rect)) << m.name << " " << text(m.rect) << " over " << o.name << " " << text(o.rect);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, CabLayout,
                         ::testing::Values(Screen{1280, 720, 0}, Screen{1920, 1080, 0}, Screen{2160, 1080, 90},
                                           Screen{1024, 768, 0}, Screen{844, 390, 0}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace content
