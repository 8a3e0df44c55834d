#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/ShopItems.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// The two-tab shop of character skins and wearables, built like the skin shop.
class ShopPanel : public th::Behaviour<ShopPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "ShopPanel";

  th::Ref<th::Text> coins;
  th::Ref<th::Text> brawns;
  th::Ref<th::Button> CloseBtn, RoleBtn, WearBtn, GetCoinsBtn;
  th::Ref<th::GameObject> RoleForm, WearForm;
  std::vector<th::Ref<SkinItem>> skinItems;
  std::vector<th::Ref<WearItem>> wearItems;
  std::string SaveSkinName = "RunItemSkin";
  std::string SaveCurrentSkinName = "CurrentSkinNum";
  std::string SaveWearName = "RunItemWear";
  std::string SaveCurrentWearName = "CurrentWearNum";

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// The coin and stamina labels.
  void ChangeCounters();
  void Buy(int id);
  void Use(int id);
  void BuyWear(int id);
  void UseWear(int id);
  void RefItem();

private:
  template <class Item>
  void buyFrom(const ItemShop& shop, const std::vector<th::Ref<Item>>& items, int id);
  ItemShop skins() const { return {SaveSkinName, SaveCurrentSkinName}; }
  ItemShop wears() const { return {SaveWearName, SaveCurrentWearName}; }
};

/// On a character: shows the one of `wears` numbered by "CurrentWearNum" (1-3; none for 0).
class WearEquip : public th::Behaviour<WearEquip> {
public:
  std::vector<th::Ref<th::GameObject>> wears;
  void start() override;
};

/// Skins unlocked by a rewarded video.
class UnlockSkinShopPanel : public th::Behaviour<UnlockSkinShopPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "UnlockSkinShopPanel";

  th::Ref<th::Button> CloseBtn;
  std::vector<th::Ref<UnlockSkinItem>> skinItems;
  std::string SaveSkinName = "FogPerSonItemSkin";
  std::string SaveCurrentSkinName = "CurrentFogPersonSkinNum";
  /// The item whose unlock is being confirmed.
  int unlockId = 0;

  void Init() override;
  /// Remembers the item and asks for confirmation.
  void UnLock(int id);
  /// The video; on success the remembered item is unlocked.
  void UnLockSkin();
  void RefItem();

private:
  ItemShop shop() const { return {SaveSkinName, SaveCurrentSkinName}; }
  /// The dialog whose unlock button already runs UnLockSkin: a dialog still open is reused.
  th::Ref<UnlockPanel> boundConfirm_;
};

}  // namespace game
