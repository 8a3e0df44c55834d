/*
 * Builds its table anew on each enable, then names its object from it.
 */
#include "game/story/TestGUI.h"

#include "engine/core/GameObject.h"

namespace game {

void TestGUI::onEnable() {
  LMan.emplace(world(), "", currentLang, false);
  gameObject().setName(LMan->getString("app_name"));
}

}  // namespace game
