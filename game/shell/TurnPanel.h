#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/shell/BasePanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// A prize of the chance games: a type (kPrizeCoins or kPrizeBrawns) and an amount.
struct Prize {
  int type;
  int count;
};

/// Grants `prize` (coins or stamina).
void grantPrize(th::World& world, Prize prize);

/// The prize wheel: a coin spin for 500 coins or three spins for a rewarded video.
class TurnPanel : public th::Behaviour<TurnPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "TurnPanel";
  static constexpr int kSectors = 8;
  static constexpr float kSectorDegrees = 45.0f;
  static constexpr int kMinTurns = 4, kMaxTurns = 5;
  /// Sectors 1..7 are drawn; sector 8 is on the wheel only.
  static constexpr int kFirstDrawn = 1, kLastDrawn = 7;
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr int kVideoSpins = 3;
  /// Prize of sector k at index k - 1.
  static constexpr std::array<Prize, kSectors> kPrizes{{
      {1, 100}, {2, 1}, {1, 200}, {2, 2}, {1, 300}, {2, 3}, {1, 400}, {2, 4}}};

  th::Ref<th::GameObject> turnTable;
  th::Ref<th::Button> adDrawBtn, coinDrawBtn, closeBtn;
  th::Ref<th::Text> price;
  int drawPrice = 500;
  th::Tween sequence;
  int dwId = 0;
  bool Drawflag = false;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// The coin spin; with too few coins the coins offer opens instead.
  void PlayTurn();
  /// Three spins after a watched video.
  void AdPlayTurn();
  void PlayDraw();
  void OnTurnFinished();

private:
  th::Sequence PlayFiveDraw();
  void setButtons(bool interactable);
};

}  // namespace game
