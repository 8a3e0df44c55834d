/*
 * Asks the host for a support mailbox each time the label is enabled and writes the answer into
 * its text. The request carries the object's name and the reply's name, and the answer comes back
 * through onMessage to setEmail.
 */
#include "game/publisher/services/EmailManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/Graphic.h"

namespace game {

namespace {
constexpr std::string_view kHidden = "-1";
constexpr std::string_view kHostMethod = "SetEmail";
}  // namespace

EmailManager& EmailManager::setUp(th::GameObject& object) {
  th::Log& log = object.world().log();
  log.info("邮箱检测器已就绪");
  // Named before the component is added, so even an onEnable run during addComponent sends the
  // right name to the host.
  object.setName(std::string(kObjectName));
  log.info("邮箱管理器名字已重置");
  return object.addComponent<EmailManager>();
}

void EmailManager::onEnable() {
  // Guarded by hand: this call's failure log names no arguments.
  try {
    auto* bridge = world().findSystem<th::HostBridge>();
    if (!bridge) throw th::HostMethodMissing(std::string(kHostMethod));
    bridge->call(kHostMethod, name(), kReply, TestValue);
  } catch (...) {
    log().info("接口：" + std::string(kHostMethod) + "()没有实现");
  }
}

bool EmailManager::onMessage(std::string_view message, const th::MessageArg& arg) {
  if (message != kReply) return false;
  setEmail(arg.text());
  return true;
}

void EmailManager::setEmail(const std::string& value) {
  if (value == kHidden) {
    log().info("隐藏" + name());
    // This deactivates the whole object, so enabling it again sends a new request.
    gameObject().setActive(false);
    return;
  }
  if (auto* text = gameObject().getComponentInChildren<th::Text>(true))
    text->text = std::string(kLabel) + value + mailDomain;
}

}  // namespace game
