/*
 * Keeps a stored level counter, shows the matching level object of a scene and starts play through
 * the loading scene. instance() serves one shared manager that survives scene loads, while a copy
 * placed in a scene runs InitLevel() from start() with its own fields.
 */
#include "game/shell/LevelManager.h"

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"

namespace game {

LevelManager& LevelManager::instance(th::World& world) {
  if (LevelManager* live = th::instanceOf<LevelManager>(world)) return *live;
  th::World::CreationBatch batch(world);
  auto& object = world.createObject(std::string(kObjectName));
  world.dontDestroyOnLoad(object);
  auto& manager = object.addComponent<LevelManager>();
  // Registers the new object so that the next call finds it in the first test instead of making
  // another.
  th::claimInstance(world, manager);
  return manager;
}

int LevelManager::Level() {
  if (level == 0) level = world().system<th::Prefs>().getInt(levelPPName, 0);
  return level;
}

void LevelManager::setLevel(int v) {
  level = v;
  auto& prefs = world().system<th::Prefs>();
  prefs.setInt(levelPPName, v);
  prefs.save();
}

void LevelManager::start() { InitLevel(); }

void LevelManager::InitLevel() {
  if (Levels.empty()) return;
  for (const auto& object : Levels)
    if (object) object->setActive(false);
  const int count = static_cast<int>(Levels.size());
  // Levels count from 1 and the list from 0: with 5 objects, level 3 shows index 2, while level 6
  // picks any index from 0 to 4.
  if (level > count) {
    currentLevel = random().range(0, count);
  } else {
    currentLevel = level - 1;
    if (currentLevel < 0) currentLevel = 1;
  }
  if (currentLevel < count && Levels[static_cast<size_t>(currentLevel)])
    Levels[static_cast<size_t>(currentLevel)]->setActive(true);
}

void LevelManager::StartLevel() {
  auto& prefs = world().system<th::Prefs>();
  const int firstLevel = scenes::kFirstLevel - scenes::kLevelOffset;
  // The chosen level is handed over in this preference, so it is written before the scene change.
  prefs.setInt(keys::kLoadLevel, prefs.getInt(keys::kPlayedLastlevel, firstLevel));
  world().system<th::SceneManager>().loadScene(scenes::kLoadingName);
}

}  // namespace game
