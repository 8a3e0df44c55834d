/*
 * Turns a back press into one action by asking a chain of handlers in a fixed order; the first to
 * return true has used the press and ends the chain. In a stage the last handler takes whatever
 * the others leave, so the quit dialog appears only with no GameEngine and a MainMenu present.
 */
#include "game/stage/BackKey.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/services/QV_PausePanelController.h"
#include "game/shell/BasePanel.h"
#include "game/shell/MainPanel.h"
#include "game/shell/ProgressPanels.h"
#include "game/shell/ResultPanels.h"
#include "game/shell/SettingPanel.h"
#include "game/shell/UIManager.h"
#include "game/stage/GameEngine.h"
#include "game/stage/MainMenu.h"

namespace game {

namespace {

// The buttons that close a panel, by the names the templates give them, most specific first.
constexpr std::array<std::string_view, 6> kCloseButtons = {"closeBtn",  "CloseBtn", "noBtn",
                                                           "resumeBtn", "getBtn",   "ContinueButton"};

// Counts an object under a hidden parent as not showing, and accepts null.
bool showing(const th::GameObject* object) { return object && object->activeInHierarchy(); }

/// Presses the panel's close button as a player would; false when it has none that takes a press.
bool pressClose(th::GameObject& panel) {
  // Names form the outer loop, so their order beats the order of the buttons: a panel with both
  // "noBtn" and "closeBtn" gets "closeBtn" pressed. The first visible match decides, even if it
  // refuses the press.
  for (std::string_view name : kCloseButtons)
    for (th::Button* button : panel.getComponentsInChildren<th::Button>())
      if (button->gameObject().name() == name && button->gameObject().activeInHierarchy()) return button->press();
  return false;
}

}  // namespace

// The object outlives scenes, so the handlers look their targets up at each press and keep no
// references.
void BackKey::awake() { world().dontDestroyOnLoad(gameObject()); }

void BackKey::update() {
  auto* input = world().findSystem<th::Input>();
  if (input && input->backPressed() && !input->capturedByOverlay()) Back();
}

void BackKey::Back() {
  if (closePublisherPanel() || closePromotion() || closeShellPanel() || closeMenuOverlay() || backInStage()) return;
  if (world().findObjectOfType<MainMenu>()) showPanel<ExitPanel>(world());
}

bool BackKey::closePublisherPanel() {
  for (QV_PausePanelController* panel : world().findObjectsOfType<QV_PausePanelController>()) {
    // A panel that refuses its button for now stays: the back key is no way round the wait.
    if (auto* button = panel->gameObject().getComponentInChildren<th::Button>()) {
      button->press();
      return true;
    }
  }
  return false;
}

bool BackKey::closePromotion() {
  auto* promotion = world().findObjectOfType<InAd>();
  if (!promotion || !showing(promotion->InAdOb.get())) return false;
  promotion->Hide();
  return true;
}

bool BackKey::closeShellPanel() {
  auto& shell = UIManager::instance(world());
  // These panels are passed over, so a press while they show goes on to the menu or stage
  // handlers.
  const std::string key = shell.topKey(
      {MainPanel::kPanelName, GamePanel::kPanelName, LoadPanel::kPanelName, StartPanel::kPanelName});
  if (key.empty()) return false;
  BasePanel* panel = shell.get(key);
  // Without a button that takes the press, the panel is faded out through the registry instead.
  if (!panel || !pressClose(panel->gameObject())) shell.hide(key);
  return true;
}

bool BackKey::closeMenuOverlay() {
  auto* menu = world().findObjectOfType<MainMenu>();
  if (!menu) return false;
  if (auto* settings = world().findObjectOfType<SettingPanel>(); settings && settings->closeBtn) {
    settings->closeBtn->press();
    return true;
  }
  if (showing(menu->Options.get())) {
    menu->OptionsToggle();
    return true;
  }
  if (showing(menu->StageMain.get())) {
    menu->CloseStages();
    return true;
  }
  return false;
}

bool BackKey::backInStage() {
  auto* engine = world().findObjectOfType<GameEngine>();
  if (!engine) return false;
  // Options are tested before the stage menu because OptionsClose() can close that menu too.
  if (showing(engine->Options.get())) {
    engine->OptionsClose();
  } else if (showing(engine->PauseObj.get())) {
    engine->PausedPanelOff();
  } else if (showing(engine->Menu.get())) {
    engine->back();
  } else if (!showing(engine->FailedObj.get()) && !showing(engine->PassedObj.get())) {
    // MenuToggle() leaves time running, so the pause has to be set separately.
    engine->MenuToggle();
    // The menu's own way out (back) lets time run again.
    world().time().timeScale = 0;
  }
  // True even when nothing changed, so a press in a stage cannot reach the quit dialog.
  return true;
}

}  // namespace game
