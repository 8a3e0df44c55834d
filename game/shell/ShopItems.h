#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/shell/ClickSound.h"

namespace th {
class World;
}  // namespace th

namespace game {

/// Item states of the shops.
inline constexpr int kItemLocked = 0, kItemOwned = 1, kItemInUse = 2;

/// One cell of a coin shop: its price, the buy, use and in-use buttons. Its panel sets the
/// buy and use actions; the cell binds its buttons to them on its first frame.
class SkinItem : public th::Behaviour<SkinItem> {
public:
  int id = 0;
  /// Coins.
  int price = 0;
  int state = kItemLocked;
  th::Ref<th::GameObject> priceObj;
  th::Ref<th::Text> priceText;
  th::Ref<th::Button> buyBtn, UseBtn, UsedBtn;
  std::function<void(int id)> onBuy, onUse;

  void start() override;
  /// Stores the state and shows the parts of states 0, 1 and 2; other values change nothing.
  void UpdateState(int newState);
};

/// A wearable's cell: the same parts and states as a skin's.
class WearItem : public th::Behaviour<WearItem, SkinItem> {};

/// A cell of the video skin shop: unlock button until owned.
class UnlockSkinItem : public th::Behaviour<UnlockSkinItem> {
public:
  int id = 0;
  int state = kItemLocked;
  th::Ref<th::Button> unlockBtn, unlockedBtn;
  std::function<void(int id)> onUnlock;

  void start() override;
  /// State 1 shows the unlocked mark, any other the unlock button.
  void UpdateState(int newState);
};

/// Points every cell's buy and use buttons at `panel`'s `buy` and `use` (each given the cell's
/// id), while the panel lives.
template <class Panel, class Item>
void wireItems(Panel& panel, const std::vector<th::Ref<Item>>& items, void (Panel::*buy)(int),
               void (Panel::*use)(int)) {
  const th::Ref<Panel> self(&panel);
  for (const auto& item : items) {
    if (!item) continue;
    item->onBuy = [self, buy](int id) {
      if (Panel* p = self.get()) (p->*buy)(id);
    };
    item->onUse = [self, use](int id) {
      if (Panel* p = self.get()) (p->*use)(id);
    };
  }
}

/// The live cell with `id`, or null.
template <class Item>
Item* itemWithId(const std::vector<th::Ref<Item>>& items, int id) {
  for (const auto& item : items)
    if (item && item->id == id) return item.get();
  return nullptr;
}

/// The ids of the live cells, in order.
template <class Item>
std::vector<int> idsOf(const std::vector<th::Ref<Item>>& items) {
  std::vector<int> ids;
  for (const auto& item : items)
    if (item) ids.push_back(item->id);
  return ids;
}

/// The stored states of one shop's items: key prefix + id per item, and the key of the one in use.
struct ItemShop {
  std::string itemKey;
  std::string currentKey;

  /// Item 0 is free and in use until something else is chosen.
  void grantFirst(th::World& world) const;
  int stored(th::World& world, int id) const;
  /// Coins permitting, pays and marks the item owned (not chosen); false when coins are short.
  bool buy(th::World& world, int id, int price) const;
  /// Makes `id` the one in use, the one before it owned again.
  void use(th::World& world, const std::vector<int>& ids, int id) const;
};

/// A coin shop's buy button: the button sound, then `item` bought from `shop` and the main panel's
/// coins refreshed; with coins short the coins offer opens instead. True when bought; false also
/// for a missing item.
bool buyItem(th::World& world, const ItemShop& shop, const SkinItem* item);
/// A coin shop's use button: the button sound, then `id` of `items` in use.
template <class Item>
void useItem(th::World& world, const ItemShop& shop, const std::vector<th::Ref<Item>>& items, int id) {
  clickSound(world);
  shop.use(world, idsOf(items), id);
}

}  // namespace game
