#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "game/shell/ShopItems.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// Skins bought once with coins, then chosen as the one in use.
class SkinShopPanel : public th::Behaviour<SkinShopPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "SkinShopPanel";

  th::Ref<th::Text> coins;
  th::Ref<th::Button> CloseBtn, GetCoinsBtn;
  std::vector<th::Ref<SkinItem>> skinItems;
  std::string SaveSkinName = "PelkoItemSkin";
  std::string SaveCurrentSkinName = "CurrentPelkoSkinNum";

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ChangeCoins();
  /// Without enough coins the coins offer opens; otherwise the skin becomes owned, not chosen.
  void Buy(int id);
  void Use(int id);
  void RefItem();

private:
  ItemShop shop() const { return {SaveSkinName, SaveCurrentSkinName}; }
};

/// Shows `items` their stored states.
template <class Item>
void refreshItems(th::World& world, const ItemShop& shop, const std::vector<th::Ref<Item>>& items) {
  for (const auto& item : items)
    if (item) item->UpdateState(shop.stored(world, item->id));
}

}  // namespace game
