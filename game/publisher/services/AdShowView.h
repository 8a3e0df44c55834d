#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// The publisher button bar: privacy, more games and logout buttons shown as the channel says,
/// and the exit button that confirms first when the channel asks for it.
class AdShowView : public th::Behaviour<AdShowView> {
 public:
  th::Ref<th::Button> privacyButton;
  th::Ref<th::Button> moreGamesButton;
  th::Ref<th::Button> logoutButton;
  th::Ref<th::Button> exitButton;
  th::Ref<th::GameObject> exitConfirm;
  th::Ref<th::GameObject> logoutConfirm;
  /// The channel's exit confirmation, remembered from the reply.
  bool showExit = false;

  /// Hooks the buttons and asks the host for the channel.
  void start() override;

  void OnClickPolicyButton();
  void OnClickMoreButton();
  void OnClickExitButton();
  void OnClickLogoutButton();
  /// The exit confirmation's yes: leave the game.
  void YesButtonClicked();
  /// The logout confirmation's yes.
  void BtnLogout();
  /// Both confirmations dismissed: back home.
  void ExitAndLogOff();
};

}  // namespace game
