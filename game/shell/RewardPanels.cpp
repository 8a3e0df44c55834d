/*
 * Implements the coin and stamina offers, the reward notice, the short message and the unlock
 * dialog. An offer requests a rewarded video; once it is watched, the callback pays through
 * BrawnManager, refreshes the panels that show balances, closes the offer and announces the
 * result. The reward notice works in two steps: it is shown first and then filled by
 * UpdateContext, and its stored action waits until the player presses the button.
 */
#include "game/shell/RewardPanels.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/RewardedVideo.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/ShopPanel.h"
#include "game/shell/SkinShopPanel.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
// Brings the visible balances up to date after a payout. Each panel is optional: one that is not
// registered is skipped.
void refreshShops(th::World& world) {
  refreshMainPanel(world);
  if (auto* skins = getPanel<SkinShopPanel>(world)) skins->ChangeCoins();
  if (auto* shop = getPanel<ShopPanel>(world)) shop->ChangeCounters();
}
}  // namespace

void GetCoinsPanel::Init() {
  th::World* w = &world();
  const th::Ref<GetCoinsPanel> self(this);
  onClick(noBtn, *w, [w] { hidePanel<GetCoinsPanel>(*w); });
  onClick(freeBtn, *w, [self] {
    if (self) self->FreeCoins();
  });
}

void GetCoinsPanel::FreeCoins() {
  th::World* w = &world();
  // The callback captures the world and not the panel, so a reward earned by watching is still
  // paid if the dialog has gone by then.
  requestRewardedVideo(*w, reward::kCoins, CallForm::Test, [w](bool watched) {
    if (!watched) {
      AdShow::AdAlert(*w, "领取金币失败!", "Failed to collect coins!");
      return;
    }
    BrawnManager::instance(*w).AddCoins(kReward);
    refreshShops(*w);
    hidePanel<GetCoinsPanel>(*w);
    // The amount is written out in both texts, so they must be changed together with kReward.
    AdShow::AdAlert(*w, "恭喜成功领取500金币!", "Congratulations on successfully get 500 coins!");
  });
}

void GetCoinsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

void BrawnPanel::Init() {
  th::World* w = &world();
  const th::Ref<BrawnPanel> self(this);
  onClick(noBtn, *w, [w] { hidePanel<BrawnPanel>(*w); });
  onClick(freeBtn, *w, [self] {
    if (self) self->FreeBrawns();
  });
}

void BrawnPanel::FreeBrawns() {
  th::World* w = &world();
  requestRewardedVideo(*w, reward::kBrawns, CallForm::Test, [w](bool watched) {
    if (!watched) {
      AdShow::AdAlert(*w, "领取体力失败!", "Failed to collect brawns!");
      return;
    }
    auto& economy = BrawnManager::instance(*w);
    // Adds without a ceiling, so 9 points become a request for 11 even though the display may show
    // a lower maximum.
    economy.setBrawns(economy.Brawns() + kReward);
    refreshShops(*w);
    hidePanel<BrawnPanel>(*w);
    AdShow::AdAlert(*w, "恭喜成功领取2体力!", "Congratulations on successfully get 2 brawns!");
  });
}

void BrawnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void BrawnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

void TipsPanel::Init() {
  const th::Ref<TipsPanel> self(this);
  onClick(getBtn, world(), [self] {
    if (self) self->Get();
  });
}

void TipsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void TipsPanel::UpdateContext(int type, int count, std::function<void()> cellBack) {
  // The picture beside it tells coins from stamina.
  if (countText) countText->text = std::to_string(count);
  GetImg(type);
  // Replaces any action still waiting from an earlier call, which is then not run.
  GetAction = std::move(cellBack);
  // Must come after the text is set, since the count's width is worked out from its length.
  centreGroup();
}

void TipsPanel::centreGroup() {
  if (!image || !countText) return;
  auto* picture = image->gameObject().getComponent<th::RectBox>();
  auto* label = countText->gameObject().getComponent<th::RectBox>();
  if (!picture || !label) return;
  // Left alignment makes the digits start at the label box's left edge, which the position below
  // relies on; the box itself may be wider than the digits.
  countText->alignment = th::Text::Alignment::MiddleLeft;
  const float pictureWidth = picture->sizeDelta().x;
  const float countWidth = static_cast<float>(countText->text.size()) * kDigitAdvance * countText->fontSize;
  // Positions are box centres measured from the middle. With a 100-wide picture, "500" at size 50
  // and a 200-wide label, the count is 3 * 0.64 * 50 = 96 wide and the group 212, so left is -106.
  // The picture goes to -56 and the label to 110, so its digits span 10 to 106.
  const float left = -(pictureWidth + kGroupGap + countWidth) / 2;
  picture->setAnchoredPosition({left + pictureWidth / 2, picture->anchoredPosition().y});
  label->setAnchoredPosition({left + pictureWidth + kGroupGap + label->sizeDelta().x / 2, label->anchoredPosition().y});
}

void TipsPanel::GetImg(int type) {
  if (!image || sprites.empty()) return;
  // Falls back to the first picture when a second one was not supplied, so the index stays within
  // the list.
  const size_t index = type == kPrizeBrawns && sprites.size() > 1 ? 1 : 0;
  image->sprite = sprites[index];
}

void TipsPanel::Get() {
  // The action is taken out and the member cleared before the call, so a nested Get() cannot run
  // it twice. The explicit null is needed because a moved-from std::function has an unspecified
  // state.
  if (auto action = std::move(GetAction)) {
    GetAction = nullptr;
    action();
  }
  hidePanel<TipsPanel>(world());
}

void showReward(th::World& world, int type, int count, std::function<void()> closed) {
  // If the notice cannot be obtained, `closed` is dropped without being run.
  if (auto* tips = showPanel<TipsPanel>(world)) tips->UpdateContext(type, count, std::move(closed));
}

void MsgPanel::SendMsg(const std::string& msg, float seconds) {
  if (message) message->text = msg;
  startSequence(hideAfter(seconds));
}

th::Sequence MsgPanel::hideAfter(float seconds) {
  // Counts scaled time, so the message stays up while the time scale is 0.
  co_await th::waitSeconds(seconds);
  HideMe();
}

void MsgPanel::HideMe() { hidePanel<MsgPanel>(world()); }

void UnlockPanel::Init() {
  th::World* w = &world();
  onClick(closeBtn, *w, [w] { hidePanel<UnlockPanel>(*w); });
  onClick(unLockBtn, *w, [] {});
}

void UnlockPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void UnlockPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

}  // namespace game
