/*
 * Freezes game time while its object is enabled and restores the earlier scale afterwards.
 */
#include "game/publisher/services/QV_PausePanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace game {

void QV_PausePanelController::onEnable() {
  // When such panels overlap, close the last opened first: the second one saves 0, and only the
  // first holds the running scale.
  PauseTimeScale = world().time().timeScale;
  world().time().timeScale = 0;
  auto* button = gameObject().getComponentInChildren<th::Button>(true);
  if (!button || !lockButton) return;
  button->setInteractable(false);
  startSequence([](th::Ref<th::Button> b) -> th::Sequence {
    co_await th::waitRealSeconds(kButtonLockSeconds);
    if (b) b->setInteractable(true);
  }(th::Ref<th::Button>(*button)));
}

void QV_PausePanelController::onDisable() { world().time().timeScale = PauseTimeScale; }

}  // namespace game
