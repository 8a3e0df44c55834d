/*
 * Requests the policy text through the host and opens the view only when the answer arrives, so
 * nothing appears before then; hide closes it.
 */
#include "game/publisher/services/JPPDetails.h"

#include "engine/core/World.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/publisher/services/detail/ViewHelpers.h"

namespace game {

void JPPDetails::show() {
  th::Ref<JPPDetails> self(*this);
  ClientIdeSystem::Control(world(), ClientIde::YsclVal, TextCompletion([self](const std::string& text) {
                             if (self) self->showText(text);
                           }));
}

void JPPDetails::hide() { detail::show(View, false); }

void JPPDetails::showText(const std::string& text) {
  // For "-1" the old text stays, yet the view still opens and scrolls to its top.
  if (text != kNoText) detail::setText(contetText, text);
  detail::show(View, true);
  if (scrollView) scrollView->scrollToTop();
}

}  // namespace game
