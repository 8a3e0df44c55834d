#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// The stamina-paid way out of a stage, beside the stage controller: restart (0), next level
/// (1) or the menu (2).
class CallAndShowInterstitial : public th::Behaviour<CallAndShowInterstitial> {
public:
  static constexpr int kRestart = 0, kNext = 1, kMenu = 2;
  /// The named message the wait bar sends once it is full.
  static constexpr std::string_view kDoNextMessage = "DoNext";

  int whatDo = kRestart;

  void RequestReklam(int x);
  /// Restart and next cost one stamina (without it the stamina panel opens); the menu is free.
  void DoNext();
  /// Answers "RequestReklam" (with the choice) and "DoNext".
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;
};

}  // namespace game
