/*
 * Runs a nine-cell prize draw whose opened cells persist in the preference store. Init() restores
 * covers and pictures and strips the opened ids from dwIds, the pool that draws pick from. Free
 * and video draws both end in OnDraw(), which pays, stores, shrinks the pool and updates the
 * views, so pool and store stay in step.
 */
#include "game/shell/GirdPanel.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/RewardedVideo.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
constexpr int kClosed = 0, kOpened = 1;

void show(const th::Ref<th::Button>& button, bool visible) {
  if (button) button->gameObject().setActive(visible);
}
}  // namespace

void GirdItem::UpdateState(int s) {
  state = s;
  if (s == kOpened && box) box->setActive(false);
  if (s == kClosed && box) box->setActive(true);
}

void GirdImg::InitItem(const std::vector<std::string>& sprites) {
  if (!reward) return;
  const size_t index = type == kPrizeBrawns ? 1 : 0;
  if (index < sprites.size()) reward->sprite = sprites[index];
  // Starts at zero so that a closed cell shows no prize and Reveal() has a size to grow from.
  reward->transform().setLocalScale({0, 0, 0});
  if (state == kOpened) Reveal();
}

void GirdImg::Reveal() {
  if (!reward) return;
  world().system<th::TweenSystem>().scale(reward->transform(), 1.0f, kGrowSeconds).setUpdate(th::UpdateMode::Unscaled);
}

void GirdPanel::Init() {
  auto& prefs = world().system<th::Prefs>();
  for (const auto& item : Items) {
    if (!item) continue;
    item->UpdateState(prefs.getInt(keys::numbered(keys::kGirdBox, item->id)));
    if (item->state == kOpened) std::erase(dwIds, item->id);
  }
  for (const auto& img : imgs) {
    if (!img) continue;
    // The parity rule has to agree with kPrizes, which pays the draw: cell 3 gives type 2 here and
    // {2, 2} there.
    img->type = cellType(img->id);
    img->state = prefs.getInt(keys::numbered(keys::kGirdBox, img->id));
    img->InitItem(sprites);
  }
  const th::Ref<GirdPanel> self(this);
  th::World* w = &world();
  onClick(closeBtn, *w, [w] { hidePanel<GirdPanel>(*w); });
  show(openBtn, false);
  onClick(openBtn, *w, [self] {
    if (self) self->AdDrawBox();
  });
  onClick(freeBtn, *w, [self] {
    if (self) self->DrawBox();
  });
  // A fresh grid has 9 closed cells, so 7 are left once its two free draws are used.
  if (static_cast<int>(dwIds.size()) <= kFreeWhileClosed) offerVideo();
}

void GirdPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void GirdPanel::offerVideo() {
  show(openBtn, true);
  show(freeBtn, false);
}

void GirdPanel::DrawBox() {
  if (dwIds.empty()) {
    AdShow::AdAlert(world(), "恭喜已领取完全部九宫格奖励!", "Congratulations on receiving all the Nine Palaces rewards!");
    return;
  }
  ++drawCount;
  if (drawCount <= drawLimitCount) drawRandom();
  // Comes after the draw, so with a limit of 2 the second press still draws and then hands over to
  // the video button.
  if (drawCount == drawLimitCount) offerVideo();
}

void GirdPanel::AdDrawBox() {
  const th::Ref<GirdPanel> self(this);
  th::World* w = &world();
  requestRewardedVideo(*w, reward::kGirdDraw, CallForm::Test, [self, w](bool watched) {
    if (!watched) {
      AdShow::AdAlert(*w, "进行抽奖失败!", "Failed to draw lottery!");
      return;
    }
    // The answer may come after the panel is gone, and an empty pool would leave drawRandom()
    // nothing to index.
    if (self && !self->dwIds.empty()) self->drawRandom();
  });
}

void GirdPanel::drawRandom() {
  // The pool must not be empty; both callers test that first. The roll is a position, not a cell:
  // in a pool of {2, 5, 7}, position 1 opens cell 5.
  OnDraw(dwIds[static_cast<size_t>(random().range(0, static_cast<int>(dwIds.size())))]);
}

void GirdPanel::OnDraw(int n) {
  if (n < 0 || n >= kCells) return;
  const Prize prize = kPrizes[static_cast<size_t>(n)];
  grantPrize(world(), prize);
  auto& prefs = world().system<th::Prefs>();
  prefs.setInt(keys::numbered(keys::kGirdBox, n), kOpened);
  prefs.save();
  std::erase(dwIds, n);
  showReward(world(), prize.type, prize.count, {});
  for (const auto& item : Items)
    if (item && item->id == n) item->UpdateState(kOpened);
  for (const auto& img : imgs)
    if (img && img->id == n) img->Reveal();
}

}  // namespace game
