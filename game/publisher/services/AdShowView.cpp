/*
 * Wires a bar of publisher buttons to AdShow calls and lets the channel reply decide which of them
 * are visible. start hooks the clicks before it asks for the channel, so a press does not depend
 * on the answer. The reply also sets showExit, which makes the exit button either open a
 * confirmation or quit at once.
 */
#include "game/publisher/services/AdShowView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/services/detail/Followers.h"
#include "game/publisher/services/detail/ViewHelpers.h"

namespace game {

namespace {

// An unassigned button is skipped. The view is looked up at click time, so a press after its
// removal does nothing.
template <class F>
void hook(const th::Ref<th::Button>& button, th::Ref<AdShowView> view, F action) {
  if (button)
    button->onClick.addListener([view, action] {
      if (AdShowView* live = view.get()) (live->*action)();
    });
}

void showButton(const th::Ref<th::Button>& button, bool visible) {
  if (button) button->gameObject().setActive(visible);
}

}  // namespace

void AdShowView::start() {
  const th::Ref<AdShowView> self(*this);
  hook(privacyButton, self, &AdShowView::OnClickPolicyButton);
  hook(moreGamesButton, self, &AdShowView::OnClickMoreButton);
  hook(exitButton, self, &AdShowView::OnClickExitButton);
  hook(logoutButton, self, &AdShowView::OnClickLogoutButton);
  // Until the reply comes, showExit keeps its default false and exit quits directly. The exit
  // button's own visibility is not touched here.
  detail::askChannel(*this, [](AdShowView& view, const ChannelObj& channel) {
    showButton(view.privacyButton, channel.ysclBtn);
    showButton(view.moreGamesButton, channel.moreGames);
    showButton(view.logoutButton, channel.showLogout);
    view.showExit = channel.showExit;
  });
}

void AdShowView::OnClickPolicyButton() {
  AdShow::AdYscl(world());
  detail::playClickSound(world());
}

void AdShowView::OnClickMoreButton() {
  AdShow::AdMore(world());
  detail::playClickSound(world());
}

void AdShowView::OnClickExitButton() {
  if (showExit) {
    AdShow::AdCom(world());
    detail::show(exitConfirm, true);
  } else {
    AdShow::AdQuit(world());
  }
  detail::playClickSound(world());
}

void AdShowView::OnClickLogoutButton() {
  detail::playClickSound(world());
  AdShow::AdCom(world());
  detail::show(logoutConfirm, true);
}

void AdShowView::YesButtonClicked() { AdShow::AdQuit(world()); }

void AdShowView::BtnLogout() { AdShow::AdLogout(world()); }

void AdShowView::ExitAndLogOff() {
  detail::show(exitConfirm, false);
  detail::show(logoutConfirm, false);
  AdShow::AdHome(world());
}

}  // namespace game
