/*
 * Fills a world's template registry and scene list with builder functions; nothing is built here,
 * as the builders are only handed over by name. Templates and SceneManager must already be in the
 * world, because both are looked up and not created.
 */
#include "content/Content.h"

#include <string>

#include "content/LuckyBagScenes.h"
#include "content/StageScenes.h"
#include "content/StartScene.h"
#include "content/TitleScenes.h"
#include "content/scenery/Scenery.h"
#include "content/ui/ShellTemplates.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/common/BuildList.h"

namespace content {

void registerContent(th::World& world) {
  world.system<th::Templates>().add(kGearHintTemplate, buildGearHint);
  ui::registerShellTemplates(world);
  registerLuckyBagScenes(world);
  scenery::registerSceneryTemplates(world);
  auto& scenes = world.system<th::SceneManager>();
  // The order of these calls sets the build positions, so a scene inserted here shifts those after
  // it.
  scenes.addScene("Start", buildStartScene);
  scenes.addScene("LaunchLoader", ui::buildLaunchLoader);
  scenes.addScene(std::string(game::scenes::kMenuName), buildMenuScene);
  for (int level = 0; level < kLevelSceneCount; ++level)
    scenes.addScene("Level" + std::to_string(game::scenes::kFirstLevel - game::scenes::kLevelOffset + level),
                    buildLevelScene);
  scenes.addScene(std::string(game::scenes::kEndingName), buildEndingScene);
  scenes.addScene(std::string(game::scenes::kLoadingName), ui::buildLoadingScene);
}

}  // namespace content
