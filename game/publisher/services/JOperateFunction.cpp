/*
 * Matches a pushed operation type against two known values and, on a match, copies that panel's
 * template under this object's transform and activates the copy; an unknown type is only logged.
 */
#include "game/publisher/services/JOperateFunction.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeMessage.h"

namespace game {

void JOperateFunction::awake() {
  th::Ref<JOperateFunction> self(*this);
  world().events().subscribe(ClientIdeMessage::kCallAcceptOperate, *this, [self](const th::MessageArg& arg) {
    if (self) self->AcceptOperate(arg.text());
  });
}

void JOperateFunction::AcceptOperate(const std::string& type) {
  log().info("接收到类型" + type + ",请求显示");
  if (type == JOperate::LBR) {
    log().info("福袋雨事件处理");
    open(LBR);
  } else if (type == JOperate::RP) {
    log().info("随机道具事件处理");
    open(RP);
  }
}

void JOperateFunction::open(const th::Ref<th::GameObject>& panel) {
  if (!panel) return;
  // Each call makes a new copy; the template keeps its own active state.
  world().instantiate(*panel, &transform()).setActive(true);
}

}  // namespace game
