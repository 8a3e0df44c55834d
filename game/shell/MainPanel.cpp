/*
 * Drives the menu's main panel: it wires the buttons, spends stamina to start a level and keeps
 * the coin and stamina texts current. Init() seeds the saved state on a first run, before the
 * texts are read from it. From then on update() runs the time refill every frame, and other panels
 * call refreshMainPanel() after changing a balance. The numbers live in BrawnManager; this panel
 * only displays them.
 */
#include "game/shell/MainPanel.h"

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/GirdPanel.h"
#include "game/shell/LevelManager.h"
#include "game/shell/ProgressPanels.h"
#include "game/shell/ResultPanels.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/SignPanel.h"
#include "game/shell/SkinShopPanel.h"
#include "game/shell/TurnPanel.h"
#include "game/shell/UIManager.h"

namespace game {

namespace {
// Adds a click action without the shell's button sound, for buttons that play it themselves or
// stay silent.
template <class F>
void wire(const th::Ref<th::Button>& button, F&& action) {
  if (button) button->onClick.addListener(std::forward<F>(action));
}

/// A button that opens panel P, then plays the click.
template <class P>
void opens(const th::Ref<th::Button>& button, th::World& world) {
  th::World* w = &world;
  onClick(button, world, [w] { showPanel<P>(*w); });
}
}  // namespace

void refreshMainPanel(th::World& world) {
  // Does nothing while no main panel is registered, so callers need not check.
  if (auto* main = getPanel<MainPanel>(world)) {
    main->ChangeCoins();
    main->ChangeBrawn();
  }
}

bool takeStamina(th::World& world) {
  auto& economy = BrawnManager::instance(world);
  if (economy.Brawns() <= 0) {
    showPanel<BrawnPanel>(world);
    return false;
  }
  // The refill stamp is left alone, so the running interval goes on: a point spent 200 s into a
  // 300 s interval is refilled after about 100 s more.
  economy.setBrawns(economy.Brawns() - 1);
  refreshMainPanel(world);
  return true;
}

void MainPanel::Init() {
  if (world().system<th::Prefs>().getInt(keys::kFirstPelkoValue) == 0) firstRun();
  th::World& w = world();
  th::World* pw = &w;
  const th::Ref<MainPanel> self(this);
  wire(playBtn, [self] {
    if (self) self->play();
  });
  onClick(privacyBtn, w, [pw] { AdShow::AdYscl(*pw); });
  onClick(moveBtn, w, [pw] { AdShow::AdMore(*pw); });
  // The empty action leaves just the click sound.
  onClick(settingBtn, w, [] {});
  wire(exitBtn, [self, pw] {
    if (self && self->exitPanel) {
      showPanel<ExitPanel>(*pw);
      clickSound(*pw);
    } else {
      // Played before the quit call here, whereas the other branch opens its panel first.
      clickSound(*pw);
      AdShow::AdQuit(*pw);
    }
  });
  opens<LogoutPanel>(logoutBtn, w);
  opens<GetCoinsPanel>(coinsBtn, w);
  opens<BrawnPanel>(brawnBtn, w);
  opens<SignPanel>(signBtn, w);
  opens<SkinShopPanel>(shopBtn, w);
  opens<TurnPanel>(turnBtn, w);
  opens<GirdPanel>(girdBtn, w);
  // The second way into the nine boxes makes no sound of its own.
  wire(debugBtn, [pw] { showPanel<GirdPanel>(*pw); });
  ChangeCoins();
  ChangeBrawn();
}

void MainPanel::firstRun() {
  LevelManager::instance(world()).setLevel(1);
  auto& economy = BrawnManager::instance(world());
  economy.setBrawns(economy.BrawnsMax);
  // Gives the refill rule a readable stamp before the first update() asks for one.
  economy.setBrawnsTime(formatLocalDateTime(time().now()));
  auto& prefs = world().system<th::Prefs>();
  // Written last, so a first run cut short before this point is repeated at the next start.
  prefs.setInt(keys::kFirstPelkoValue, 1);
  prefs.save();
}

void MainPanel::play() {
  clickSound(world());
  // With no stamina left, takeStamina() has already opened the stamina panel, and this panel stays
  // visible behind it.
  if (!takeStamina(world())) return;
  th::World* w = &world();
  hidePanel<MainPanel>(*w);
  // The level starts from the loading panel's callback, which captures the world because this
  // panel is already hidden.
  if (auto* load = showPanel<LoadPanel>(*w)) load->GoMain([w] { LevelManager::instance(*w).StartLevel(); });
}

void MainPanel::update() { GetBrawn(); }

void MainPanel::GetBrawn() {
  const BrawnRefill refill = BrawnManager::instance(world()).refillByTime();
  timeSpan = refill.elapsed;
  if (brawnsTime) brawnsTime->text = BrawnManager::refillLabel(refill.elapsed);
  // The label changes as time passes, but the count needs redrawing only when points came due.
  if (refill.granted > 0) ChangeBrawn();
}

void MainPanel::ShowPanel() {
  gameObject().setActive(true);
  AdShow::AdHome(world());
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
  // The object is switched off before the base class receives the callback.
  gameObject().setActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

void MainPanel::ChangeCoins() {
  if (coins) coins->text = std::to_string(BrawnManager::instance(world()).Coins());
}

void MainPanel::ChangeBrawn() {
  auto& economy = BrawnManager::instance(world());
  const int stamina = economy.Brawns();
  if (brawns) brawns->text = std::to_string(stamina) + "/" + std::to_string(economy.BrawnsMax);
  // The refill clock shows at 9/10 and is hidden at 10/10 or at a rewarded 12/10, where time adds
  // nothing.
  if (brawnsTime) brawnsTime->gameObject().setActive(stamina < economy.BrawnsMax);
}

}  // namespace game
