#include "game/shell/SkinShopPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/AdShow.h"
#include "game/shell/BKMusic.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/UIManager.h"

namespace game {

void SkinShopPanel::Init() {
  ChangeCoins();
  th::World* w = &world();
  if (CloseBtn)
    CloseBtn->onClick.addListener([w] {
      hidePanel<SkinShopPanel>(*w);
      playSound(*w, BKMusic::kButtonSound);
    });
  if (GetCoinsBtn)
    GetCoinsBtn->onClick.addListener([w] {
      showPanel<GetCoinsPanel>(*w);
      playSound(*w, BKMusic::kButtonSound);
    });
  const th::Ref<SkinShopPanel> self(this);
  shop().grantFirst(*w);
  for (const auto& item : skinItems) {
    if (!item) continue;
    item->onBuy = [self](int id) {
      if (self) self->Buy(id);
    };
    item->onUse = [self](int id) {
      if (self) self->Use(id);
    };
  }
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
  clickSound();
  if (id < 0 || id >= static_cast<int>(skinItems.size()) || !skinItems[static_cast<size_t>(id)]) return;
  if (!shop().buy(world(), id, skinItems[static_cast<size_t>(id)]->price)) {
    showPanel<GetCoinsPanel>(world());
    return;
  }
  refreshMainPanel(world());
  ChangeCoins();
  RefItem();
}

void SkinShopPanel::Use(int id) {
  clickSound();
  std::vector<int> ids;
  for (const auto& item : skinItems)
    if (item) ids.push_back(item->id);
  shop().use(world(), ids, id);
  RefItem();
}

void SkinShopPanel::RefItem() { refreshItems(world(), shop(), skinItems); }

}  // namespace game
