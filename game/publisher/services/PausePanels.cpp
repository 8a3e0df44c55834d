/*
 * Interrupts play with a timed tip followed by a pause panel. QV_PausePanelManager wires both
 * buttons and starts a periodic loop in start; the tip's button opens the pause panel, whose
 * button closes it and, if an object asked for a callback, also schedules CallBack.
 * QV_PausePanelController stops game time while it is enabled. TipTimer runs a loop of its own,
 * locks its confirm button for a countdown, and then asks the first-scene canvas for the pause
 * panel by event.
 */
#include "game/publisher/services/PausePanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "game/publisher/SingleInstance.h"
#include "game/publisher/services/FirstScene.h"

namespace game {

namespace {

th::Button* buttonIn(const th::Ref<th::GameObject>& panel) {
  return panel ? panel->getComponentInChildren<th::Button>(true) : nullptr;
}

void show(const th::Ref<th::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}

}  // namespace

void QV_PausePanelManager::awake() {
  if (!claimInstance(world(), *this)) world().destroy(gameObject());
}

QV_PausePanelManager* QV_PausePanelManager::instance(const th::World& world) {
  return instanceOf<QV_PausePanelManager>(world);
}

void QV_PausePanelManager::start() {
  th::Ref<QV_PausePanelManager> self(*this);
  if (auto* tip = buttonIn(TipPanel)) tip->onClick.addListener([self] { if (self) self->onTipButton(); });
  if (auto* pause = buttonIn(PausePanel)) pause->onClick.addListener([self] { if (self) self->onPauseButton(); });
  show(TipPanel, false);
  show(PausePanel, false);
  // The Ref is passed as a parameter, not captured: a coroutine copies its parameters into its
  // frame, while captures would be gone once this temporary lambda is destroyed at the end of the
  // statement.
  startSequence([](th::Ref<QV_PausePanelManager> me) -> th::Sequence {
    co_await th::waitSeconds(me->TipDelay * kFirstTipFactor);
    while (me) {
      me->ShowTip();
      // TipDelay is read again in each round, so a new value counts from the next wait.
      co_await th::waitSeconds(me->TipDelay);
    }
  }(self));
}

void QV_PausePanelManager::ShowTip() {
  // A periodic tip that falls due while a callback is waiting is dropped, not postponed, so it
  // can't overwrite the text of that request.
  if (!callbackWaiting()) {
    if (TipPanelText) TipPanelText->text = healthTip;
    show(TipPanel, true);
  }
}

void QV_PausePanelManager::ShowTip(const std::string& info) {
  if (callbackWaiting()) return;
  if (TipPanelText) TipPanelText->text = info;
  show(TipPanel, true);
}

void QV_PausePanelManager::ShowTip(th::GameObject& object, const std::string& method, const std::string& value,
                                   const std::string& info) {
  const std::string name = object.name();
  log().info(name + "(" + name + QV_TYPE + ")的 " + method + " 方法调用了弹窗.\n值为：" + value +
             " ,提示信息为： " + info);
  waitingObject_ = object;
  waitingName_ = name;
  MethodName = method;
  CallBackValue = value;
  // The suffix marks the object for CallBack, which searches by name: "Shop" becomes "Shop"
  // followed by QV_TYPE until the callback has been delivered. The plain name was saved above so
  // that it can be put back.
  object.setName(name + QV_TYPE);
  if (TipPanelText) TipPanelText->text = info;
  show(TipPanel, true);
}

void QV_PausePanelManager::onTipButton() {
  show(TipPanel, false);
  if (PausePanel)
    if (auto* image = PausePanel->getComponentInChildren<th::Image>(true)) image->sprite = promoImage;
  show(PausePanel, true);
  ShowOV(world());
}

void QV_PausePanelManager::onPauseButton() {
  // The delay is counted by waitSeconds, not in real time. If a QV_PausePanelController on the
  // panel has stopped the clock, hiding the panel below runs its onDisable, which brings the time
  // scale back.
  if (callbackWaiting())
    startSequence([](th::Ref<QV_PausePanelManager> me) -> th::Sequence {
      co_await th::waitSeconds(kCallBackDelaySeconds);
      if (me) me->CallBack();
    }(th::Ref<QV_PausePanelManager>(*this)));
  show(PausePanel, false);
}

void QV_PausePanelManager::CallBack() {
  log().info("CallBack");
  if (!callbackWaiting()) return;
  // The message goes out before the name is restored, so the receiver still carries the suffix
  // while it handles it. If no object has that name, nothing is sent, but the request is cleared
  // all the same.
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

void QV_PausePanelController::onEnable() {
  // Must be saved before the scale is zeroed, since onDisable restores exactly this value.
  PauseTimeScale = world().time().timeScale;
  world().time().timeScale = 0;
  auto* button = gameObject().getComponentInChildren<th::Button>(true);
  if (!button) return;
  button->setInteractable(false);
  startSequence([](th::Ref<th::Button> b) -> th::Sequence {
    // Real seconds are needed here because game time was just stopped.
    co_await th::waitRealSeconds(kButtonLockSeconds);
    if (b) b->setInteractable(true);
  }(th::Ref<th::Button>(*button)));
}

void QV_PausePanelController::onDisable() { world().time().timeScale = PauseTimeScale; }

void TipTimer::start() {
  const auto& children = transform().children();
  if (!children.empty()) TipPanel = children.front()->gameObject();
  show(TipPanel, false);
  if (Confirm_btn) {
    Confirm_Text = Confirm_btn->gameObject().getComponentInChildren<th::Text>(true);
    th::Ref<TipTimer> self(*this);
    Confirm_btn->onClick.addListener([self] { if (self) self->onConfirm(); });
  }
  startSequence([](th::Ref<TipTimer> me) -> th::Sequence {
    co_await th::waitSeconds(kFirstTipSeconds);
    while (me) {
      me->ShowTip();
      co_await th::waitSeconds(kTipIntervalSeconds);
    }
  }(th::Ref<TipTimer>(*this)));
}

void TipTimer::ShowTip() {
  show(TipPanel, true);
  if (Confirm_btn) Confirm_btn->setInteractable(false);
  startSequence([](th::Ref<TipTimer> me) -> th::Sequence {
    // Shows the numbers from kCountdownFrom down to 1, one per second; a start of 3 would give
    // "3", "2", "1". Only then does the button get its confirm label and accept a press. The `me`
    // test ends the countdown if the timer is destroyed meanwhile.
    for (int n = kCountdownFrom; n > 0 && me; --n) {
      if (me->Confirm_Text) me->Confirm_Text->text = std::to_string(n);
      co_await th::waitSeconds(1);
    }
    if (!me) co_return;
    if (me->Confirm_Text) me->Confirm_Text->text = "确认";
    if (me->Confirm_btn) me->Confirm_btn->setInteractable(true);
  }(th::Ref<TipTimer>(*this)));
}

void TipTimer::onConfirm() {
  // The pause panel is shown by the canvas's listener, so without a canvas the tip stays up
  // instead of closing with nothing to follow it.
  if (!QV_CanvasController::instance(world())) {
    log().error("TipTimer: no first-scene canvas alive to show the pause panel");
    return;
  }
  world().events().raise(QV_CanvasController::kShowPausePanel, std::string("继续游戏"));
  show(TipPanel, false);
}

}  // namespace game
