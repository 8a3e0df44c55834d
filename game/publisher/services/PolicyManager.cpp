/*
 * Runs a policy button whose visibility the host decides. Each onEnable sends the host this
 * object's name and the reply method; the answer comes back through onMessage to setPolicy, while
 * a press makes the separate "Policy" call.
 */
#include "game/publisher/services/PolicyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/publisher/QVADManager.h"

namespace game {

namespace {
constexpr std::string_view kHidden = "-1";
}

PolicyManager& PolicyManager::setUp(th::GameObject& object) {
  th::Log& log = object.world().log();
  log.debug("隐私政策检测器已就绪");
  // Named before the component is added, because onEnable passes name() to the host as the address
  // for the reply.
  object.setName(std::string(kObjectName));
  log.debug("隐私政策管理器名字已重置");
  if (auto* text = object.getComponentInChildren<th::Text>(true)) {
    text->text = kButtonText;
    log.debug("隐私政策按钮文案已重置为“隐私政策”");
  }
  return object.addComponent<PolicyManager>();
}

void PolicyManager::onEnable() { SetPolicy(name(), kReply, TestValue); }

void PolicyManager::onPointerDown(const th::PointerEventData&) { Policy(); }

bool PolicyManager::onMessage(std::string_view message, const th::MessageArg& arg) {
  if (message != kReply) return false;
  setPolicy(arg.text());
  return true;
}

void PolicyManager::Policy() { QVADManager::ShowAD(world(), "Policy"); }

void PolicyManager::SetPolicy(const std::string& objectName, std::string_view method, const std::string& testValue) {
  QVADManager::ShowAD(world(), "SetPolicy", objectName, method, testValue);
}

void PolicyManager::setPolicy(const std::string& value) {
  // Any answer other than "-1" leaves the button as it is.
  if (value != kHidden) return;
  log().info("隐藏" + name());
  gameObject().setActive(false);
}

}  // namespace game
