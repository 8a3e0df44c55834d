/*
 * Gives each shell scene its opening step: start() shows or hides the right panel, and the start
 * and menu scenes first reset the time scale.
 */
#include "game/shell/SceneControllers.h"

#include "engine/core/World.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/shell/LuckyBagPanels.h"
#include "game/shell/MainPanel.h"
#include "game/shell/ProgressPanels.h"
#include "game/shell/UIManager.h"

namespace game {

void StartScene::start() {
  // The scale belongs to the world, so a value of 0 left by an earlier pause would otherwise carry
  // over.
  world().time().timeScale = 1;
  showPanel<StartPanel>(world());
}

void MenuScene::start() {
  world().time().timeScale = 1;
  AdShow::AdHome(world());
  showPanel<MainPanel>(world());
  ClientIdeSystem::Control(world(), ClientIde::ReqOperate, kReqOperateMenu);
}

void GameScene::start() {
  // The shell's root outlives scenes; its home screen belongs to the menu, not over a stage.
  if (auto* shell = world().findSystem<UIManager>()) shell->HidePanel<MainPanel>();
  startSequence(ShowAd());
}

th::Sequence GameScene::ShowAd() {
  // Waits in game time, so a pause during the first second delays both reports.
  co_await th::waitSeconds(kDelay);
  ClientIdeSystem::Control(world(), ClientIde::ReqOperate, kReqOperateInLevel);
  AdShow::AdStageEdge(world());
}

void FDScene::start() { showPanel<FDPanel>(world()); }

void FDYScene::start() { showPanel<FDYPanel>(world()); }

}  // namespace game
