#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// 500 coins for a rewarded video.
class GetCoinsPanel : public th::Behaviour<GetCoinsPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "GetCoinsPanel";
  static constexpr int kReward = 500;
  th::Ref<th::Button> noBtn, freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// The video offer; on success the coins are added and the dialog closes.
  void FreeCoins();
};

/// 2 stamina for a rewarded video (no upper bound).
class BrawnPanel : public th::Behaviour<BrawnPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "BrawnPanel";
  static constexpr int kReward = 2;
  th::Ref<th::Button> noBtn, freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void FreeBrawns();
};

/// Prize types of the reward notice.
inline constexpr int kPrizeCoins = 1;
inline constexpr int kPrizeBrawns = 2;

/// The reward notice: a coins or stamina picture, the amount, and an action run when closed.
class TipsPanel : public th::Behaviour<TipsPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "TipsPanel";
  th::Ref<th::Image> image;
  th::Ref<th::Text> countText;
  th::Ref<th::Button> getBtn;
  /// [0] coins, [1] stamina.
  std::vector<std::string> sprites;
  std::function<void()> GetAction;

  void Init() override;
  void ShowPanel() override;
  void UpdateContext(int type, int count, std::function<void()> cellBack);
  /// Type 2 shows the stamina picture, any other the coins picture.
  void GetImg(int type);
  /// Runs and clears the pending action, then hides the notice.
  void Get();

  /// Digits of the UI font all advance this share of its size, so a count's width follows from its length.
  static constexpr float kDigitAdvance = 0.64f;
  /// Canvas units between the picture and the count.
  static constexpr float kGroupGap = 16;

private:
  /// Sets the picture and the count side by side as one group centred in the notice.
  void centreGroup();
};

/// Shows `type`/`count` in the reward notice with `closed` as its action (opening it if needed).
void showReward(th::World& world, int type, int count, std::function<void()> closed);

/// A short message that hides itself.
class MsgPanel : public th::Behaviour<MsgPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "MsgPanel";
  th::Ref<th::Text> message;

  void Init() override {}
  /// seconds: game time before the message hides.
  void SendMsg(const std::string& msg, float seconds);
  void HideMe();

private:
  th::Sequence hideAfter(float seconds);
};

/// The unlock confirmation of the video skin shop.
class UnlockPanel : public th::Behaviour<UnlockPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "UnlockPanel";
  th::Ref<th::Button> unLockBtn, closeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
};

}  // namespace game
