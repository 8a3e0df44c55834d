/*
 * Turns presses on shop cells into changes of stored item states. A cell passes its id to an
 * action that a panel has set; the panel comes back through buyItem or useItem to an ItemShop,
 * which checks coins and writes the preference store. Cells hold a copy of the state, so a panel
 * must call UpdateState again after a write for the change to show.
 */
#include "game/shell/ShopItems.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/PrefKeys.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/ClickSound.h"
#include "game/shell/MainPanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
void show(const th::Ref<th::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}
template <class W>
void show(const th::Ref<W>& widget, bool visible) {
  if (widget) widget->gameObject().setActive(visible);
}
}  // namespace

void SkinItem::start() {
  if (priceText) priceText->text = "X" + std::to_string(price);
  // The listener holds a Ref and looks up onBuy at press time, so the panel may set the action
  // after this runs.
  const th::Ref<SkinItem> self(this);
  if (buyBtn)
    buyBtn->onClick.addListener([self] {
      if (self && self->onBuy) self->onBuy(self->id);
    });
  if (UseBtn)
    UseBtn->onClick.addListener([self] {
      if (self && self->onUse) self->onUse(self->id);
    });
}

void SkinItem::UpdateState(int newState) {
  state = newState;
  if (newState < kItemLocked || newState > kItemInUse) return;
  show(priceObj, newState == kItemLocked);
  show(buyBtn, newState == kItemLocked);
  show(UseBtn, newState == kItemOwned);
  show(UsedBtn, newState == kItemInUse);
}

void UnlockSkinItem::start() {
  const th::Ref<UnlockSkinItem> self(this);
  if (unlockBtn)
    unlockBtn->onClick.addListener([self] {
      if (self && self->onUnlock) self->onUnlock(self->id);
    });
}

void UnlockSkinItem::UpdateState(int newState) {
  state = newState;
  show(unlockedBtn, newState == kItemOwned);
  show(unlockBtn, newState != kItemOwned);
}

void ItemShop::grantFirst(th::World& world) const {
  auto& prefs = world.system<th::Prefs>();
  if (prefs.getInt(keys::numbered(itemKey, 0)) != kItemLocked) return;
  prefs.setInt(keys::numbered(itemKey, 0), kItemInUse);
  prefs.setInt(currentKey, 0);
  prefs.save();
}

int ItemShop::stored(th::World& world, int id) const {
  return world.system<th::Prefs>().getInt(keys::numbered(itemKey, id));
}

// Precondition: the item is locked, which cells keep by showing buyBtn in that state alone. A
// price equal to the balance is accepted.
bool ItemShop::buy(th::World& world, int id, int price) const {
  auto& economy = BrawnManager::instance(world);
  if (economy.Coins() < price) return false;
  economy.DelCoins(price);
  auto& prefs = world.system<th::Prefs>();
  prefs.setInt(keys::numbered(itemKey, id), kItemOwned);
  prefs.save();
  return true;
}

void ItemShop::use(th::World& world, const std::vector<int>& ids, int id) const {
  auto& prefs = world.system<th::Prefs>();
  // Demotion comes before promotion, so choosing the item already in use leaves it in use. With
  // ids 0, 1, 2 stored as 2, 1, 0, using 1 gives 1, 2, 0.
  for (int other : ids)
    if (prefs.getInt(keys::numbered(itemKey, other)) == kItemInUse)
      prefs.setInt(keys::numbered(itemKey, other), kItemOwned);
  prefs.setInt(keys::numbered(itemKey, id), kItemInUse);
  prefs.setInt(currentKey, id);
  prefs.save();
}

bool buyItem(th::World& world, const ItemShop& shop, const SkinItem* item) {
  clickSound(world);
  if (!item) return false;
  if (!shop.buy(world, item->id, item->price)) {
    showPanel<GetCoinsPanel>(world);
    return false;
  }
  refreshMainPanel(world);
  return true;
}

}  // namespace game
