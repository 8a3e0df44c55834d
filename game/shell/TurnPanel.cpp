/*
 * Spins a prize wheel and pays what it lands on. PlayTurn takes coins and AdPlayTurn a watched
 * video; both lead to PlayDraw, which picks the sector before the wheel moves and keeps it in
 * dwId. When the tween completes, OnTurnFinished pays that sector and shows the reward. Closing
 * the reward sets Drawflag, which lets a series of video spins go on.
 */
#include "game/shell/TurnPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/RewardedVideo.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
constexpr float kFullTurn = 360.0f;
}

void grantPrize(th::World& world, Prize prize) {
  auto& economy = BrawnManager::instance(world);
  // A type other than kPrizeBrawns is paid as coins.
  if (prize.type == kPrizeBrawns)
    economy.AddBrawns(prize.count);
  else
    economy.AddCoins(prize.count);
}

void TurnPanel::Init() {
  if (price) price->text = "X" + std::to_string(drawPrice);
  const th::Ref<TurnPanel> self(this);
  th::World* w = &world();
  onClick(adDrawBtn, *w, [self] {
    if (self) self->AdPlayTurn();
  });
  onClick(coinDrawBtn, *w, [self] {
    if (self) self->PlayTurn();
  });
  onClick(closeBtn, *w, [w] { hidePanel<TurnPanel>(*w); });
}

void TurnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

void TurnPanel::PlayTurn() {
  auto& economy = BrawnManager::instance(world());
  if (economy.Coins() < drawPrice) {
    showPanel<GetCoinsPanel>(world());
    return;
  }
  economy.DelCoins(drawPrice);
  refreshMainPanel(world());
  PlayDraw();
}

void TurnPanel::AdPlayTurn() {
  const th::Ref<TurnPanel> self(this);
  th::World* w = &world();
  requestRewardedVideo(*w, reward::kDraws, CallForm::Test, [self, w](bool watched) {
    if (!watched) {
      AdShow::AdAlert(*w, "抽奖失败!", "Lottery failed!");
      return;
    }
    if (self) self->startSequence(self->PlayFiveDraw());
  });
}

th::Sequence TurnPanel::PlayFiveDraw() {
  for (int spin = 0; spin < kVideoSpins; ++spin) {
    // Cleared before each spin; a flag left true by the previous reward would end the wait at once
    // and start the next spin over this one.
    Drawflag = false;
    PlayDraw();
    co_await th::waitUntil([this] { return Drawflag; });
  }
  log().info("结束抽奖");
}

void TurnPanel::setButtons(bool interactable) {
  for (const auto* button : {&adDrawBtn, &coinDrawBtn, &closeBtn})
    if (*button) (*button)->setInteractable(interactable);
}

void TurnPanel::PlayDraw() {
  // The close button is disabled too, so the panel cannot be closed by it during a spin.
  setButtons(false);
  sequence.kill();
  if (!turnTable) return;
  // The upper bound is exclusive, hence the + 1 here and for the sector.
  const int turns = random().range(kMinTurns, kMaxTurns + 1);
  dwId = random().range(kFirstDrawn, kLastDrawn + 1);
  th::Transform& wheel = turnTable->transform();
  // Adding the current angle cancels the previous resting place, so the wheel stops at 45 * (dwId
  // - 1) degrees. From 90 with 4 turns and sector 3, the rotation is -(1440 + 360 - 90 + 90) =
  // -1800, ending at -1710, which equals 90.
  const float current = wheel.localEulerAngles().z;
  const float degrees = -(kFullTurn * static_cast<float>(turns) + kFullTurn -
                          kSectorDegrees * static_cast<float>(dwId - 1) + current);
  const th::Ref<TurnPanel> self(this);
  sequence = tweens()
                 .rotateBy(wheel, {0, 0, degrees}, kSpinSeconds)
                 .setEase(th::Ease::InOutCubic)
                 .onComplete([self] {
                   if (self) self->OnTurnFinished();
                 });
}

void TurnPanel::OnTurnFinished() {
  log().info("奖牌ID:" + std::to_string(dwId));
  const Prize prize = kPrizes[static_cast<size_t>(dwId - 1)];
  // Paid before the reward is shown, so the prize does not depend on its callback. Sector 7 reads
  // index 6, 400 coins.
  grantPrize(world(), prize);
  const th::Ref<TurnPanel> self(this);
  th::World* w = &world();
  showReward(*w, prize.type, prize.count, [self, w] {
    if (self) {
      self->Drawflag = true;
      self->setButtons(true);
    }
    refreshMainPanel(*w);
  });
}

}  // namespace game
