#pragma once
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "engine/ui/Selectable.h"

namespace game {

/// The seven-day sign-in calendar: one ordinary sign-in a day for that day's coins, and make-up
/// sign-ins of missed days after a rewarded video. All state lives in the preference store.
///
/// Each day cell's child 3 (marked, not signed) is a button bound to BuSign, child 4 (today) a
/// button bound to Sign and child 5 the signed mark; the panel binds them by cell number 1-7.
class SignPanel : public th::Behaviour<SignPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "SignPanel";
  static constexpr int kDays = 7;
  static constexpr int kOpen = 0, kMarked = 1, kSigned = 2;
  static constexpr size_t kMarkedChild = 3, kTodayChild = 4, kSignedChild = 5;
  /// Coins by day index; any other index pays the first day's.
  static constexpr std::array<int, kDays> kRewards{200, 400, 600, 700, 900, 1000, 5000};

  th::Ref<th::Button> closeBtn;
  std::vector<th::Ref<th::GameObject>> checkInButtons;
  std::array<int, kDays> checkInRecords{};
  int diffDay = 0;
  int signId = 0;
  int rewardDay = kDays;

  /// Binds the buttons once and rebuilds the calendar (also after every sign-in).
  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  /// Ordinary sign-in from cell id (1-7): signs today, whichever cell was pressed.
  void Sign(int id);
  /// Make-up sign-in of day id (1-7) after a complete rewarded video.
  void BuSign(int id);
  /// Adds the coins of day index `today` and announces them.
  void GetReward(int today);

private:
  void bind();
  void rebuild();
  void storeRecords();
  bool bound_ = false;
};

}  // namespace game
