/*
 * Registers the text table and the shell language on the given world; the table also receives that
 * world.
 */
#include "game/story/Story.h"

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "game/story/LangTable.h"
#include "game/story/LanguageManager.h"

namespace game {

void addStorySystems(th::World& world) {
  th::singletonSystem<LangTable>(world, world);
  th::singletonSystem<ShellLanguage>(world);
}

}  // namespace game
