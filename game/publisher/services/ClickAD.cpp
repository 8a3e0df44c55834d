/*
 * Passes ad requests from UI controls to the host by name. Failures of the direct bridge calls are
 * caught here, so a host without the method does not interrupt the game.
 */
#include "game/publisher/services/ClickAD.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "game/publisher/AdShow.h"

namespace game {

void ClickAD::onPointerDown(const th::PointerEventData&) {
  auto* bridge = world().findSystem<th::HostBridge>();
  if (!bridge) return;
  try {
    bridge->call(adClassName(_adtype));
  } catch (...) {
    // This control's ad is optional: a host without it stays silent.
  }
}

void OV_ClickAD::ShowAD(th::World& world, std::string_view name) {
  try {
    auto* bridge = world.findSystem<th::HostBridge>();
    // A missing bridge is thrown as a missing method, so both cases end in the one log line below.
    if (!bridge) throw th::HostMethodMissing(std::string(name));
    bridge->call(name);
  } catch (...) {
    world.log().info("接口：" + std::string(name) + "没有实现。");
  }
}

void ShowADOnFinish::onEnable() {
  if (JIXUYOUXI) JIXUYOUXI->setActive(false);
}

void ShowADOnFinish::Onclick() { AdShow::AdInGame(world()); }

}  // namespace game
