/*
 * Runs a coin shop with a single list of skins. Init grants the first skin, wires the cells to Buy
 * and Use, and draws them from the store. Both actions go through the shared shop helpers and then
 * call RefItem, as the cells do not watch the store.
 */
#include "game/shell/SkinShopPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/AdShow.h"
#include "game/shell/ClickSound.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/UIManager.h"

namespace game {

void SkinShopPanel::Init() {
  ChangeCoins();
  th::World* w = &world();
  onClick(CloseBtn, *w, [w] { hidePanel<SkinShopPanel>(*w); });
  onClick(GetCoinsBtn, *w, [w] { showPanel<GetCoinsPanel>(*w); });
  // Must run before RefItem, which reads the state written here.
  shop().grantFirst(*w);
  wireItems(*this, skinItems, &SkinShopPanel::Buy, &SkinShopPanel::Use);
  RefItem();
}

void SkinShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom(world());
}

void SkinShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome(world());
}

void SkinShopPanel::ChangeCoins() {
  if (coins) coins->text = std::to_string(BrawnManager::instance(world()).Coins());
}

void SkinShopPanel::Buy(int id) {
  // A failed purchase leaves coins and states unchanged, so the redraw is skipped.
  if (!buyItem(world(), shop(), itemWithId(skinItems, id))) return;
  ChangeCoins();
  RefItem();
}

void SkinShopPanel::Use(int id) {
  useItem(world(), shop(), skinItems, id);
  RefItem();
}

void SkinShopPanel::RefItem() { refreshItems(world(), shop(), skinItems); }

}  // namespace game
