/*
 * Implements the quit, log-out, win, lost and pause dialogs. Init wires the buttons, ShowPanel and
 * HidePanel wrap the base versions with a report to AdShow, and the button methods carry out the
 * choice. Leaving a stage goes through the shared goHome and restart helpers, which take the
 * dialog's type so that they can hide the right panel; WinPanel::Next follows the restart steps
 * but raises the level as well. Replaying or advancing costs stamina, while going home or resuming
 * does not.
 */
#include "game/shell/ResultPanels.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/LevelManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
// These follow on from the ReqOperate numbers 1 and 2 that MenuScene and GameScene send, so all
// four must stay distinct.
constexpr int kReqOperateWon = 3;
constexpr int kReqOperateLost = 4;

// Loads the active scene again by its own build index, so the same helper serves whichever stage
// scene is running.
void reloadScene(th::World& world) {
  auto& scenes = world.system<th::SceneManager>();
  scenes.loadScene(scenes.activeScene().buildIndex);
}

/// Time runs again, then the menu opens and the dialog P closes.
template <class P>
void goHome(th::World& world) {
  world.time().timeScale = 1;
  world.system<th::SceneManager>().loadScene(kShellMainScene);
  hidePanel<P>(world);
  AdShow::AdHome(world);
}

/// Time runs again; with stamina the scene restarts and the dialog P closes.
template <class P>
void restart(th::World& world) {
  world.time().timeScale = 1;
  // On refusal takeStamina has already opened the stamina panel. Returning here leaves the dialog
  // up and the scene as it is, so the player can top up and press again.
  if (!takeStamina(world)) return;
  reloadScene(world);
  hidePanel<P>(world);
  AdShow::AdCom(world);
}
}  // namespace

void ExitPanel::Init() {
  th::World* w = &world();
  // The handler holds a Ref and tests it, since a click handler may outlive the panel. The "no"
  // button needs only the world, because hidePanel finds the dialog by type.
  const th::Ref<ExitPanel> self(this);
  onClick(noBtn, *w, [w] { hidePanel<ExitPanel>(*w); });
  onClick(yesBtn, *w, [self] {
    if (self) self->ExitGame();
  });
}

void ExitPanel::ShowPanel() {
  const th::Ref<ExitPanel> self(this);
  th::World* w = &world();
  // Until the channel answers the dialog stays hidden; a channel without it quits at once.
  gameObject().setActive(false);
  // The answer may arrive after this call has returned, hence the check on `self` before the
  // dialog is touched.
  AdShow::AdQuitFrom(*w, [self, w] {
    AdShow::AdCom(*w);
    // The qualified call reaches the base version directly. A plain ShowPanel() would land in this
    // override again and put the same question to the channel once more.
    if (self) self->BasePanel::ShowPanel();
  });
}

void ExitPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

void ExitPanel::ExitGame() { AdShow::AdQuit(world()); }

void LogoutPanel::Init() {
  th::World* w = &world();
  const th::Ref<LogoutPanel> self(this);
  onClick(noBtn, *w, [w] { hidePanel<LogoutPanel>(*w); });
  onClick(yesBtn, *w, [self] {
    if (self) self->LogoutGame();
  });
}

void LogoutPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void LogoutPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

void LogoutPanel::LogoutGame() { AdShow::AdLogout(world()); }

void WinPanel::Init() {
  const th::Ref<WinPanel> self(this);
  onClick(nextBtn, world(), [self] {
    if (self) self->Next();
  });
  onClick(homeBtn, world(), [self] {
    if (self) self->GoHome();
  });
}

void WinPanel::ShowPanel() {
  BasePanel::ShowPanel();
  playSound(world(), BKMusic::kWinSound);
  ClientIdeSystem::Control(world(), ClientIde::ReqOperate, kReqOperateWon);
  AdShow::AdWin(world());
}

void WinPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdCom(world());
}

void WinPanel::Next() {
  th::World& w = world();
  w.time().timeScale = 1;
  // The stamina check comes before the level changes, so a refusal leaves progress alone: at level
  // 4 with no stamina the level stays 4, and with a point to spend it becomes 5.
  if (!takeStamina(w)) return;
  auto& levels = LevelManager::instance(w);
  levels.setLevel(levels.Level() + 1);
  // The new level has to be stored before this reload, because stage code such as GamePanel::Init
  // reads Level() for its title and set-up.
  reloadScene(w);
  hidePanel<WinPanel>(w);
  AdShow::AdCom(w);
}

void WinPanel::GoHome() { goHome<WinPanel>(world()); }

void LostPanel::Init() {
  const th::Ref<LostPanel> self(this);
  onClick(restartBtn, world(), [self] {
    if (self) self->Restart();
  });
  onClick(homeBtn, world(), [self] {
    if (self) self->GoHome();
  });
}

void LostPanel::ShowPanel() {
  BasePanel::ShowPanel();
  playSound(world(), BKMusic::kLostSound);
  ClientIdeSystem::Control(world(), ClientIde::ReqOperate, kReqOperateLost);
  AdShow::AdLost(world());
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdCom(world());
}

void LostPanel::Restart() { restart<LostPanel>(world()); }
void LostPanel::GoHome() { goHome<LostPanel>(world()); }

void PausePanel::Init() {
  const th::Ref<PausePanel> self(this);
  onClick(restartBtn, world(), [self] {
    if (self) self->Restart();
  });
  onClick(homeBtn, world(), [self] {
    if (self) self->GoHome();
  });
  onClick(resumeBtn, world(), [self] {
    if (self) self->Resume();
  });
}

void PausePanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdPause(world());
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdCom(world());
}

void PausePanel::Restart() { restart<PausePanel>(world()); }
void PausePanel::GoHome() { goHome<PausePanel>(world()); }
// Only closes the dialog: no stamina is spent and no scene is loaded.
void PausePanel::Resume() { hidePanel<PausePanel>(world()); }

}  // namespace game
