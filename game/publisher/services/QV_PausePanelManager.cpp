/*
 * Shows tips and the pause panel that follows them, and can report back to an object that asked
 * for one. start wires the buttons, begins the periodic tips and asks ClientIdeSystem for the
 * channel info, whose tipSeconds may change the interval or replace the timer with stage-edge
 * events. Each tip leads through onTipButton to the pause panel and the host promotions;
 * onPauseButton closes that panel and, when a callback is waiting, has CallBack deliver it after a
 * delay.
 */
#include "game/publisher/services/QV_PausePanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/publisher/services/detail/ViewHelpers.h"

namespace game {

namespace {

th::Button* buttonIn(const th::Ref<th::GameObject>& panel) {
  return panel ? panel->getComponentInChildren<th::Button>(true) : nullptr;
}

}  // namespace

void QV_PausePanelManager::awake() {
  if (!th::claimInstance(world(), *this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
}

QV_PausePanelManager* QV_PausePanelManager::instance(const th::World& world) {
  return th::instanceOf<QV_PausePanelManager>(world);
}

void QV_PausePanelManager::start() {
  th::Ref<QV_PausePanelManager> self(*this);
  if (auto* tip = buttonIn(TipPanel))
    tip->onClick.addListener([self] {
      if (self) self->onTipButton();
    });
  if (auto* pause = buttonIn(PausePanel))
    pause->onClick.addListener([self] {
      if (self) self->onPauseButton();
    });
  detail::show(TipPanel, false);
  detail::show(PausePanel, false);
  // The handle is kept so that FollowChannel can stop the loop later.
  periodic_ = startSequence(periodicTips());
  ClientIdeSystem::Control(world(), ClientIde::ChannelInfo, ChannelCompletion([self](const ChannelObj& channel) {
                             if (self) self->FollowChannel(channel.tipSeconds);
                           }));
}

th::Sequence QV_PausePanelManager::periodicTips() {
  co_await th::waitSeconds(TipDelay * kFirstTipFactor);
  for (;;) {
    ShowTip();
    co_await th::waitSeconds(TipDelay);
  }
}

// A positive value only changes the interval: 30 sets TipDelay to 30, which counts from the next
// wait, not the one under way. Zero ends the timer and shows tips on stage edges instead. A
// negative value changes nothing.
void QV_PausePanelManager::FollowChannel(int tipSeconds) {
  if (tipSeconds > 0) TipDelay = tipSeconds;
  // edgesOnly_ keeps a repeated zero from subscribing twice, which would call ShowTip twice per
  // edge. The change is one-way: a later positive value sets TipDelay but doesn't restart the
  // loop.
  if (tipSeconds != 0 || edgesOnly_) return;
  edgesOnly_ = true;
  stopSequence(periodic_);
  const th::Ref<QV_PausePanelManager> self(*this);
  world().events().subscribe(AdShow::kStageEdgeEvent, *this, [self](const th::MessageArg&) {
    if (self) self->ShowTip();
  });
}

void QV_PausePanelManager::ShowTip() {
  if (!callbackWaiting()) {
    if (TipPanelText) TipPanelText->text = healthTip;
    detail::show(TipPanel, true);
  }
}

// Gives way to a waiting callback just as the periodic tip does, so the text passed in is lost in
// that case.
void QV_PausePanelManager::ShowTip(const std::string& info) {
  if (callbackWaiting()) return;
  if (TipPanelText) TipPanelText->text = info;
  detail::show(TipPanel, true);
}

void QV_PausePanelManager::ShowTip(th::GameObject& object, const std::string& method, const std::string& value,
                                   const std::string& info) {
  const std::string name = object.name();
  log().info(name + "(" + name + QV_TYPE + ")的 " + method + " 方法调用了弹窗.\n值为：" + value + " ,提示信息为： " +
             info);
  // These four fields are the whole request: CallBack rebuilds the suffixed name from
  // waitingName_, sends MethodName with CallBackValue, and then restores the plain name.
  waitingObject_ = object;
  waitingName_ = name;
  MethodName = method;
  CallBackValue = value;
  object.setName(name + QV_TYPE);
  if (TipPanelText) TipPanelText->text = info;
  detail::show(TipPanel, true);
}

void QV_PausePanelManager::onTipButton() {
  detail::show(TipPanel, false);
  if (PausePanel)
    if (auto* image = PausePanel->getComponentInChildren<th::Image>(true)) image->sprite = promoImage;
  detail::show(PausePanel, true);
  ShowOV(world());
}

void QV_PausePanelManager::onPauseButton() {
  // Without a waiting callback the press only closes the panel. The sequence holds a Ref and tests
  // it after the delay, as the manager may be destroyed by then.
  if (callbackWaiting())
    startSequence([](th::Ref<QV_PausePanelManager> me) -> th::Sequence {
      co_await th::waitSeconds(kCallBackDelaySeconds);
      if (me) me->CallBack();
    }(th::Ref<QV_PausePanelManager>(*this)));
  detail::show(PausePanel, false);
}

void QV_PausePanelManager::CallBack() {
  log().info("CallBack");
  if (!callbackWaiting()) return;
  // The target is looked up by name, so an object renamed or removed since the request gets no
  // message; the request is dropped either way.
  if (th::GameObject* target = world().find(waitingName_ + QV_TYPE)) {
    target->sendMessage(MethodName, CallBackValue);
    target->setName(waitingName_);
  }
  waitingObject_ = nullptr;
  waitingName_.clear();
  MethodName.clear();
  CallBackValue.clear();
  log().info("CallBack：" + waitingName_ + MethodName + CallBackValue);
}

void QV_PausePanelManager::ShowOV(th::World& world) {
  ShowAD(world, "OPPO");
  ShowAD(world, "VIVO");
}

void QV_PausePanelManager::ShowAD(th::World& world, const std::string& name) {
  try {
    if (auto* bridge = world.findSystem<th::HostBridge>()) bridge->call(name);
  } catch (...) {
    // The promotion is optional: a host without it stays silent.
  }
}

}  // namespace game
