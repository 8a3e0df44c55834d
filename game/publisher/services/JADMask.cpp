/*
 * Hides View on the first frame and again at each "abMask" event, whatever the event carries; the
 * Ref is tested first in case the mask is gone.
 */
#include "game/publisher/services/JADMask.h"

#include "engine/core/World.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/services/detail/ViewHelpers.h"

namespace game {

void JADMask::awake() {
  th::Ref<JADMask> self(*this);
  world().events().subscribe(ClientIdeMessage::kAbMask, *this, [self](const th::MessageArg&) {
    if (self) detail::show(self->View, false);
  });
}

void JADMask::start() { detail::show(View, false); }

}  // namespace game
