#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The start scene's consent canvas: hides its dialog, fits the canvas to the screen and hands
/// over to build position 1 on its first frame, consent or not; accepting stores the consent.
class JPrivacyPolicy : public th::Behaviour<JPrivacyPolicy> {
 public:
  static constexpr std::string_view kAgreed = "Agreed";
  static constexpr int kFirstGameScene = 1;

  /// The consent dialog.
  th::Ref<th::GameObject> view;

  void start() override;
  /// Asks the host to show the policy ("YinSiZhengCe").
  void showPP();
  /// The player accepts: stores the consent and opens the game.
  void onEnter();
  /// The player declines: asks the host to leave ("ADShowQuit").
  void onExit();
  /// Loads build position 1 at the end of the frame.
  void openGame();
};

}  // namespace game
