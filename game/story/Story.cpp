#include "game/story/Story.h"

#include "engine/core/World.h"
#include "game/story/LangTable.h"
#include "game/story/LanguageManager.h"

namespace game {

void addStorySystems(th::World& world) {
  if (!world.findSystem<LangTable>()) world.addSystem<LangTable>(world);
  if (!world.findSystem<ShellLanguage>()) world.addSystem<ShellLanguage>();
}

}  // namespace game
