/*
 * Asks the host at each enable whether the button may stay and forwards presses to it. The request
 * carries this object's name and the reply's message name, and the answer comes back through
 * onMessage to setMoreGame, which can only switch the object off.
 */
#include "game/publisher/services/MoreGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/publisher/QVADManager.h"

namespace game {

namespace {
constexpr std::string_view kHidden = "-1";
}

MoreGameManager& MoreGameManager::setUp(th::GameObject& object) {
  th::Log& log = object.world().log();
  log.debug("更多精彩检测器已就绪");
  // Named before the component is added, because onEnable sends name() to the host along with the
  // reply's message name.
  object.setName(std::string(kObjectName));
  log.debug("更多精彩管理器名字已重置");
  if (auto* text = object.getComponentInChildren<th::Text>(true)) {
    text->text = kButtonText;
    log.debug("更多精彩按钮文案已重置为“更多精彩”");
  }
  return object.addComponent<MoreGameManager>();
}

void MoreGameManager::onEnable() { QVADManager::ShowAD(world(), "SetMoreGame", name(), kReply, TestValue); }

void MoreGameManager::onPointerDown(const th::PointerEventData&) { QVADManager::ShowAD(world(), "MoreGame"); }

bool MoreGameManager::onMessage(std::string_view message, const th::MessageArg& arg) {
  if (message != kReply) return false;
  setMoreGame(arg.text());
  return true;
}

void MoreGameManager::setMoreGame(const std::string& value) {
  if (value != kHidden) return;
  log().info("隐藏" + name());
  gameObject().setActive(false);
}

}  // namespace game
