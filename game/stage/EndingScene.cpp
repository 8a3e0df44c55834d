/*
 * Starts time, clears the home screen away and leads back to the menu.
 */
#include "game/stage/EndingScene.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/AdShow.h"
#include "game/shell/MainPanel.h"
#include "game/shell/UIManager.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"

namespace game {

// The registry is looked up, not created, so a world without one stays without.
void EndingScene::start() {
  world().time().timeScale = 1;
  // The shell's root outlives scenes; its home screen would cover the credits.
  if (auto* shell = world().findSystem<UIManager>()) shell->HidePanel<MainPanel>();
}

void EndingScene::ReturnToMenu() {
  AdShow::AdHome(world());
  // Stored before the load, since the loading scene opens what this names.
  world().system<th::Prefs>().setInt(keys::kLoadLevel, scenes::kMenu - scenes::kLevelOffset);
  world().system<th::SceneManager>().loadScene(scenes::kLoadingName);
}

}  // namespace game
