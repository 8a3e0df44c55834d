/*
 * Runs the shell's two loading bars, the in-stage top bar and the pausing side card. Both bars
 * share one fill sequence: StartPanel starts it from Init, LoadPanel when GoMain is called. When
 * the fill ends, each does its follow-up work, hides its own panel and then reports the load's
 * end, pairing the AdLoad sent before the sequence began.
 */
#include "game/shell/ProgressPanels.h"

#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/LevelManager.h"
#include "game/shell/ResultPanels.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
constexpr const char* kStageRoot = "Canvas";
constexpr std::string_view kOpenOptionsMessage = "OptionsOpen";

/// Fills `slider` by `speed` per step until full; true when it filled (false: the bar went away).
th::Sequence fill(th::Ref<th::Slider> slider, float speed) {
  // The slider is tested again after each wait because it can be destroyed while the sequence is
  // suspended. A missing slider ends the fill at once and the caller still carries on. `speed`
  // must be positive or the loop never ends; 0.05 per 0.1 s step takes about two seconds from
  // empty.
  while (slider && slider->value() < 1.0f) {
    co_await th::waitRealSeconds(kProgressStep);
    if (slider) slider->setValue(slider->value() + speed);
  }
}
}  // namespace

void StartPanel::ShowPanel() {
  gameObject().setActive(true);
  if (slider) slider->setValue(0);
}

void StartPanel::Init() {
  AdShow::AdLoad(world());
  startSequence(progress());
}

th::Sequence StartPanel::progress() {
  co_await fill(slider, speed);
  world().system<th::SceneManager>().loadScene(kShellMainScene);
  hidePanel<StartPanel>(world());
  AdShow::AdLoadEnd(world());
}

void LoadPanel::ShowPanel() {
  gameObject().setActive(true);
  AdShow::AdHome(world());
}

void LoadPanel::Init() {
  if (slider) slider->setValue(0);
}

void LoadPanel::GoMain(std::function<void()> done) {
  AdShow::AdLoad(world());
  startSequence(progress(std::move(done)));
}

th::Sequence LoadPanel::progress(std::function<void()> done) {
  co_await fill(slider, speed);
  // An empty `done` is allowed. It runs while the bar is still showing, and the panel is hidden
  // only afterwards.
  if (done) done();
  hidePanel<LoadPanel>(world());
  AdShow::AdLoadEnd(world());
}

void GamePanel::Init() {
  th::World* w = &world();
  onClick(pauseBtn, *w, [w] { showPanel<PausePanel>(*w); });
  // The stage's controller on "Canvas" opens its steering options; the shell cannot name it.
  onClick(settingBtn, *w, [w] {
    // Looked up on each click, not once in Init, so the stage present at that moment receives the
    // message.
    th::GameObject* stage = w->find(kStageRoot);
    if (!stage || !stage->sendMessage(kOpenOptionsMessage))
      w->log().error("GamePanel: no stage controller on \"Canvas\" to open the options");
  });
  auto& levels = LevelManager::instance(world());
  const std::string level = std::to_string(levels.Level());
  if (LevelName) LevelName->text = AdShow::AdFanYi(world(), "第" + level + "关", "LV" + level);
  levels.InitLevel();
}

void GamePanel::ShowPanel() { gameObject().setActive(true); }

void GamePanel::HidePanel(std::function<void()> cellBack) {
  gameObject().setActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

void siderbarPanel::OnSidebarBtn() {
  gameObject().setActive(true);
  world().time().timeScale = 0;
}

void siderbarPanel::close() {
  gameObject().setActive(false);
  world().time().timeScale = 1;
}

void siderbarPanel::Onclick() {
  // Closing first sets the time scale back to 1 before the host is asked for its view.
  close();
  ClientIdeSystem::Control(world(), ClientIde::onSideBar);
}

}  // namespace game
