/*
 * Shows a reminder panel at fixed intervals and holds its confirm button back until a short
 * countdown ends. Confirming raises the pause panel event and hides the reminder.
 */
#include "game/publisher/services/TipTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/publisher/services/QV_CanvasController.h"
#include "game/publisher/services/detail/ViewHelpers.h"

namespace game {

void TipTimer::start() {
  const auto& children = transform().children();
  // The first child replaces whatever TipPanel was set to; without children the set value stays.
  if (!children.empty()) TipPanel = children.front()->gameObject();
  detail::show(TipPanel, false);
  if (Confirm_btn) {
    Confirm_Text = Confirm_btn->gameObject().getComponentInChildren<th::Text>(true);
    th::Ref<TipTimer> self(*this);
    Confirm_btn->onClick.addListener([self] {
      if (self) self->onConfirm();
    });
  }
  startSequence([](th::Ref<TipTimer> me) -> th::Sequence {
    co_await th::waitSeconds(kFirstTipSeconds);
    // Reminders start at 60 s, 108 s, 156 s and so on; the reference ends the loop once the
    // component is gone.
    while (me) {
      me->ShowTip();
      co_await th::waitSeconds(kTipIntervalSeconds);
    }
  }(th::Ref<TipTimer>(*this)));
}

void TipTimer::ShowTip() {
  detail::show(TipPanel, true);
  if (Confirm_btn) Confirm_btn->setInteractable(false);
  startSequence([](th::Ref<TipTimer> me) -> th::Sequence {
    // Shows 3, 2, 1 for a second each, then unlocks the button.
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
  // Without a canvas the method leaves early, so the tip panel stays up.
  if (!QV_CanvasController::instance(world())) {
    log().error("TipTimer: no first-scene canvas alive to show the pause panel");
    return;
  }
  world().events().raise(QV_CanvasController::kShowPausePanel, std::string("继续游戏"));
  detail::show(TipPanel, false);
}

}  // namespace game
