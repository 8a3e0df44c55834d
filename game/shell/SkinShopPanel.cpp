#include "game/shell/SkinShopPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/AdShow.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/UIManager.h"

namespace game {

void SkinShopPanel::Init() {
  ChangeCoins();
  th::World* w = &world();
  onClick(CloseBtn, *w, [w] { hidePanel<SkinShopPanel>(*w); });
  onClick(GetCoinsBtn, *w, [w] { showPanel<GetCoinsPanel>(*w); });
  const th::Ref<SkinShopPanel> self(this);
  shop().grantFirst(*w);
  wireItems(
      skinItems,
      [self](int id) {
        if (self) self->Buy(id);
      },
      [self](int id) {
        if (self) self->Use(id);
      });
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
  clickSound(world());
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
  clickSound(world());
  shop().use(world(), idsOf(skinItems), id);
  RefItem();
}

void SkinShopPanel::RefItem() { refreshItems(world(), shop(), skinItems); }

}  // namespace game
