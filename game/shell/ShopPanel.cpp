/*
 * Connects shop cells and buttons to stored item states, for two coin-shop tabs and for skins
 * unlocked by video. Opening a panel grants item 0, wires the cells and then draws them from the
 * store. Each later purchase, choice or unlock writes the store first and calls RefItem
 * afterwards, so the cells follow what was saved. WearEquip reads the chosen wearable's number
 * from the same store and shows the matching object.
 */
#include "game/shell/ShopPanel.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/RewardedVideo.h"
#include "game/shell/BKMusic.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/ClickSound.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/SkinShopPanel.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
void showForm(const th::Ref<th::GameObject>& form, bool visible) {
  if (form) form->setActive(visible);
}

}  // namespace

void ShopPanel::Init() {
  ChangeCounters();
  th::World* w = &world();
  const th::Ref<ShopPanel> self(this);
  onClick(CloseBtn, *w, [w] { hidePanel<ShopPanel>(*w); });
  onClick(GetCoinsBtn, *w, [w] { showPanel<GetCoinsPanel>(*w); });
  onClick(RoleBtn, *w, [self] {
    if (!self) return;
    showForm(self->RoleForm, true);
    showForm(self->WearForm, false);
  });
  onClick(WearBtn, *w, [self] {
    if (!self) return;
    showForm(self->RoleForm, false);
    showForm(self->WearForm, true);
  });
  // The grants must precede RefItem below, or a first visit would draw item 0 as locked.
  skins().grantFirst(*w);
  wears().grantFirst(*w);
  wireItems(*this, skinItems, &ShopPanel::Buy, &ShopPanel::Use);
  wireItems(*this, wearItems, &ShopPanel::BuyWear, &ShopPanel::UseWear);
  RefItem();
}

void ShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void ShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

void ShopPanel::ChangeCounters() {
  auto& economy = BrawnManager::instance(world());
  if (coins) coins->text = std::to_string(economy.Coins());
  if (brawns) brawns->text = std::to_string(economy.Brawns());
}

template <class Item>
void ShopPanel::buyFrom(const ItemShop& shop, const std::vector<th::Ref<Item>>& items, int id) {
  // False covers both short coins and an id without a live cell; neither changes a balance or a
  // state, so there is nothing to redraw.
  if (!buyItem(world(), shop, itemWithId(items, id))) return;
  ChangeCounters();
  RefItem();
}

void ShopPanel::Buy(int id) { buyFrom(skins(), skinItems, id); }
void ShopPanel::Use(int id) {
  useItem(world(), skins(), skinItems, id);
  RefItem();
}
void ShopPanel::BuyWear(int id) { buyFrom(wears(), wearItems, id); }
void ShopPanel::UseWear(int id) {
  useItem(world(), wears(), wearItems, id);
  RefItem();
}

void ShopPanel::RefItem() {
  refreshItems(world(), skins(), skinItems);
  refreshItems(world(), wears(), wearItems);
}

void WearEquip::start() {
  const int current = world().system<th::Prefs>().getInt(keys::kCurrentWearNum);
  // Numbers start at 1: a stored 2 shows index 1, and 0 matches no index, hiding them all. The
  // number is read once, at start.
  for (size_t i = 0; i < wears.size(); ++i)
    if (wears[i]) wears[i]->setActive(static_cast<int>(i) + 1 == current);
}

void UnlockSkinShopPanel::Init() {
  th::World* w = &world();
  onClick(CloseBtn, *w, [w] { hidePanel<UnlockSkinShopPanel>(*w); });
  shop().grantFirst(*w);
  const th::Ref<UnlockSkinShopPanel> self(this);
  for (const auto& item : skinItems)
    if (item)
      item->onUnlock = [self](int id) {
        if (self) self->UnLock(id);
      };
  RefItem();
}

void UnlockSkinShopPanel::UnLock(int id) {
  // Set before the dialog opens, because a reused dialog keeps its old listener and learns of the
  // new item through this field alone.
  unlockId = id;
  const th::Ref<UnlockSkinShopPanel> self(this);
  auto* confirm = showPanel<UnlockPanel>(world());
  // Adding the listener again to the same dialog would request one video per earlier call on a
  // single press.
  if (!confirm || !confirm->unLockBtn || boundConfirm_.get() == confirm) return;
  boundConfirm_ = confirm;
  confirm->unLockBtn->onClick.addListener([self] {
    if (self) self->UnLockSkin();
  });
}

void UnlockSkinShopPanel::UnLockSkin() {
  const th::Ref<UnlockSkinShopPanel> self(this);
  th::World* w = &world();
  requestRewardedVideo(*w, reward::kUnlockSkin, CallForm::Test, [self, w](bool watched) {
    // The failure message needs just the world, so it comes before the panel check. Nothing is
    // stored and the dialog is not hidden here.
    if (!watched) {
      AdShow::AdAlert(*w, "领取皮肤失败!", "Failed to claim skin!");
      return;
    }
    if (!self) return;
    auto& prefs = w->system<th::Prefs>();
    // The skin becomes owned without being chosen; the key of the current skin is left alone.
    prefs.setInt(keys::numbered(self->SaveSkinName, self->unlockId), kItemOwned);
    prefs.save();
    self->RefItem();
    hidePanel<UnlockPanel>(*w);
    AdShow::AdAlert(*w, "恭喜成功获得新皮肤!", "Congratulations on successfully obtaining a new skin!");
  });
}

void UnlockSkinShopPanel::RefItem() { refreshItems(world(), shop(), skinItems); }

}  // namespace game
