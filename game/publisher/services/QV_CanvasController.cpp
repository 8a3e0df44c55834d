/*
 * Leads the player from the home panel through a scene load to the pause panel. Panels are
 * switched by world events: kAllPanelClose hides all three and kShowPausePanel opens the last with
 * a text, so other code can drive them too. StartGame shows the loading panel and runs loading(),
 * which ends by raising both events in that order.
 */
#include "game/publisher/services/QV_CanvasController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "game/publisher/QVADManager.h"
#include "game/publisher/services/detail/ViewHelpers.h"

namespace game {

void QV_CanvasController::start() {
  th::Ref<QV_CanvasController> self(*this);
  auto& events = world().events();
  events.subscribe(kAllPanelClose, *this, [self](const th::MessageArg&) {
    if (self) self->closeallPanel();
  });
  events.subscribe(kShowPausePanel, *this, [self](const th::MessageArg& a) {
    if (self) self->ShowPauseInfo(a.text());
  });
  // Only the instance that wins the claim survives scene changes and wires the start button.
  if (!th::claimInstance(world(), *this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
  if (LoadingSlider) LoadingSlider->setInteractable(false);
  events.raise(kAllPanelClose);
  if (StartButton)
    StartButton->onClick.addListener([self] {
      if (self) self->StartGame();
    });
  detail::show(HomePanel, true);
}

QV_CanvasController* QV_CanvasController::instance(const th::World& world) {
  return th::instanceOf<QV_CanvasController>(world);
}

void QV_CanvasController::StartGame() {
  world().events().raise(kAllPanelClose);
  detail::show(LoadingPanel, true);
  startSequence(loading());
}

th::Sequence QV_CanvasController::loading() {
  float elapsed = 0;
  async = world().system<th::SceneManager>().loadSceneAsync(kFirstGameScene);
  while (async && !async->isDone) {
    // Progress of 0.9 or more is drawn as a full bar, while 0.45 is drawn as it is.
    progressValue = async->progress >= kBarFullAt ? 1.0f : async->progress;
    if (LoadingSlider) LoadingSlider->setValue(progressValue);
    elapsed += world().time().deltaTime;
    co_await th::nextFrame();
  }
  // Fills up the minimum display time: a load that took 0.5 s against the default 2 waits another
  // 1.5 s. The wait is in real seconds because game time is stopped for it.
  if (elapsed < MINI_LOADING_TIME) {
    world().time().timeScale = 0;
    co_await th::waitRealSeconds(MINI_LOADING_TIME - elapsed);
  }
  // Time has to run again before the pause panel opens: a QV_PausePanelController on that panel
  // saves the current scale and would otherwise restore 0.
  world().time().timeScale = 1;
  world().events().raise(kAllPanelClose);
  world().events().raise(kShowPausePanel, std::string("进入游戏"));
}

void QV_CanvasController::ShowPauseInfo(const std::string& str) {
  QVADManager::ShowOPPO(world());
  QVADManager::ShowVIVO(world());
  detail::show(PausePanel, true);
  if (_infoText) _infoText->text = str;
}

void QV_CanvasController::closeallPanel() {
  detail::show(HomePanel, false);
  detail::show(LoadingPanel, false);
  detail::show(PausePanel, false);
}

}  // namespace game
