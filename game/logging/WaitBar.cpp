/*
 * Turns unscaled frame time into a fill fraction and, from the frame it reaches 1, messages the
 * root object.
 */
#include "game/logging/WaitBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace game {

void WaitBar::start() {
  timer = 0;
  if (Bar) Bar->setFillAmount(0);
}

void WaitBar::update() {
  timer += time().unscaledDeltaTime / kFillSeconds;
  if (Bar) Bar->setFillAmount(timer);
  if (timer < 1) return;
  const bool answered = transform().root().gameObject().sendMessage(kDoNext);
  // The message repeats each frame, so this flag limits the error to one log entry.
  if (!answered && !reportedNoGate_) {
    reportedNoGate_ = true;
    world().log().error("WaitBar: nothing on \"" + transform().root().gameObject().name() + "\" answers \"DoNext\"");
  }
}

}  // namespace game
