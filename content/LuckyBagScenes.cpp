/*
 * Registers two scene templates, each a tagged root with its controller, and links them to the
 * operations component on a receiver. Registration has to come first, because `addOperatePanels`
 * looks both templates up by path once, when it is called.
 */
#include "content/LuckyBagScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "game/publisher/services/JOperateFunction.h"
#include "game/shell/LuckyBagPanels.h"
#include "game/shell/SceneControllers.h"

namespace content {

void registerLuckyBagScenes(th::World& world) {
  auto& templates = world.system<th::Templates>();
  templates.add(kLuckyBagScene, [](th::World&, th::GameObject& root) {
    root.setTag(std::string(game::FDPanel::kSceneTag));
    root.addComponent<game::FDScene>();
  });
  templates.add(kLuckyBagRainScene, [](th::World&, th::GameObject& root) {
    root.setTag(std::string(game::FDYPanel::kSceneTag));
    root.addComponent<game::FDYScene>();
  });
}

void addOperatePanels(th::World& world, th::GameObject& receiver) {
  auto& templates = world.system<th::Templates>();
  auto& operate = receiver.addComponent<game::JOperateFunction>();
  // Each link is set on its own: a null prototype leaves that field at its default and does not
  // affect the other.
  if (th::GameObject* bag = templates.prototype(kLuckyBagScene)) operate.RP = *bag;
  if (th::GameObject* rain = templates.prototype(kLuckyBagRainScene)) operate.LBR = *rain;
}

}  // namespace content
