/*
 * Supplies named open and close steps that bring shell screens up over the home screen, plus the
 * world they run in. openHomeScreen has to run first, because the steps look up the menu and the
 * panels without building them. The list holds no world of its own: a step receives one as its
 * argument and finds its objects at that moment. Waiting is done by stepping that world in fixed
 * frames, so a step returns with its screen already settled. Closing undoes what opening changed,
 * time scale included, so the next entry starts from the home screen again.
 */
#include "tests/content/ui/ScreenTour.h"

#include "app/GameSetup.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/services/QV_PausePanelManager.h"
#include "game/shell/GirdPanel.h"
#include "game/shell/LuckyBagPanels.h"
#include "game/shell/MainPanel.h"
#include "game/shell/ProgressPanels.h"
#include "game/shell/ResultPanels.h"
#include "game/shell/RewardPanels.h"
#include "game/shell/SettingPanel.h"
#include "game/shell/ShopPanel.h"
#include "game/shell/SignPanel.h"
#include "game/shell/SkinShopPanel.h"
#include "game/shell/TurnPanel.h"
#include "game/shell/UIManager.h"
#include "game/common/BuildList.h"
#include "game/stage/MainMenu.h"

namespace content::ui::testing {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 1/60 s a frame this allows 20 seconds for the start scene to reach the menu.
constexpr int kMaxStartFrames = 1200;
constexpr double kSettleSeconds = 1.5;
constexpr int kMaxOffered = 4;
// Long enough for the host to answer a panel's report with an offer.
constexpr double kOfferSeconds = 0.3;

// Dereferences the lookup unchecked, so a MainMenu must exist in the world before a screen step
// calls this.
game::MainMenu& menu(th::World& world) { return *world.findObjectOfType<game::MainMenu>(true); }

/// Closes what the host offered over panel `keep` (the lucky-bag rain after a won stage).
void closeOffered(th::World& w, std::string_view keep) {
  // Hiding one panel can bring up the next, so the top is asked for again after each hide. The
  // bound keeps a host that goes on offering from looping here for good.
  auto& shell = game::UIManager::instance(w);
  for (int offered = 0; offered < kMaxOffered; ++offered) {
    // The home panel and `keep` are passed as keys to skip; an empty answer means nothing else
    // lies on top.
    const std::string key = shell.topKey({game::MainPanel::kPanelName, keep});
    if (key.empty()) break;
    // A panel may have stopped game time. It has to run again before the wait below, or whatever
    // moves on scaled time would stand still through it.
    w.time().timeScale = 1;
    shell.hide(key);
    runRealSeconds(w, kSettleSeconds);
  }
}

// Makes the entry for a panel class from its kPanelName, which serves as the screen's name and as
// the key kept open. `fill` is copied into the closure because the entry outlives this call; left
// out, it is an empty function and is skipped.
template <class P>
Screen panel(std::function<void(P&)> fill = {}) {
  return {std::string(P::kPanelName),
          [fill](th::World& w) {
            // A null result skips the fill but not the waiting and clearing that follow.
            P* shown = game::showPanel<P>(w);
            if (shown && fill) fill(*shown);
            runRealSeconds(w, kOfferSeconds);
            closeOffered(w, P::kPanelName);
          },
          [](th::World& w) {
            // Restored before hiding, so a panel that stopped time does not leave the next screen
            // frozen.
            w.time().timeScale = 1;
            game::hidePanel<P>(w);
            closeOffered(w, P::kPanelName);
          }};
}

// Presses the first button found under the panel. A null reference or a panel without a button is
// passed over without a sign.
void pressIn(const th::Ref<th::GameObject>& panel) {
  if (panel)
    if (auto* button = panel->getComponentInChildren<th::Button>()) button->press();
}

}  // namespace

void runRealSeconds(th::World& world, double seconds) {
  // Rounds up to whole frames: 0.3 s takes 18 steps and 1.5 s takes 90. Zero or less takes none.
  for (double t = 0; t < seconds; t += kFrame) world.step(kFrame);
}

void openHomeScreen(th::World& world, const std::filesystem::path& dataDir, int width, int height, bool chinese) {
  // The host as the game has it, less its timed pushes: the sample native ad it pushes after a while
  // would cover the panels the tour is there to look at.
  const auto folder = th::DesktopHost::defaultFolder();
  auto settings = th::DesktopHost::readSettings(folder, world.log());
  settings.pushes.clear();
  auto desktop = std::make_unique<th::DesktopHost>(std::move(settings), folder, world.log());
  // Taken before the pointer is moved into the setup below, since `desktop` is empty afterwards
  // while the host object stays where it is.
  th::DesktopHost& host = *desktop;
  app::setUpGameWorld(world, app::GameSetupDef{dataDir, th::AudioSystem::Backend::Silent, std::move(desktop)});
  world.addSystem<th::DesktopHostClock>(host);
  auto& platform = world.system<th::Platform>();
  // Size and language are set before the first scene loads, so that the screens are built with
  // them.
  platform.setScreenSize(width, height);
  platform.setLanguage(chinese ? th::SystemLanguage::ChineseSimplified : th::SystemLanguage::English);
  auto& scenes = world.system<th::SceneManager>();
  scenes.loadScene(0);
  // Ends at the menu or when the frames run out, and reports neither; a caller that must know can
  // compare the active scene itself.
  for (int i = 0; i < kMaxStartFrames && scenes.activeScene().buildIndex != game::scenes::kMenu; ++i)
    world.step(kFrame);
  runRealSeconds(world, kSettleSeconds);
  // The greeting panel of the publisher's canvas is answered as a player would.
  for (auto* pause : world.findObjectsOfType<th::Button>())
    if (pause->gameObject().name() == "ContinueButton") pause->press();
  runRealSeconds(world, kSettleSeconds);
}

std::vector<Screen> shellScreens() {
  std::vector<Screen> screens = {
      {"home", [](th::World&) {}, [](th::World&) {}},
      {"stage select", [](th::World& w) { menu(w).NewGame(); }, [](th::World& w) { menu(w).CloseStages(); }},
      {"stage list",
       [](th::World& w) {
         // NewGame opens the stage select and ChangeStage switches its view. Closing switches back
         // first, so the next opening starts from the same view.
         menu(w).NewGame();
         menu(w).ChangeStage();
       },
       [](th::World& w) {
         menu(w).ChangeStage();
         menu(w).CloseStages();
       }},
      {"steering", [](th::World& w) { menu(w).OptionsToggle(); }, [](th::World& w) { menu(w).OptionsToggle(); }},
      {"cross-promotion", [](th::World& w) { w.findObjectOfType<game::InAd>()->InAdOb->setActive(true); },
       [](th::World& w) { w.findObjectOfType<game::InAd>()->Hide(); }},
      {"settings",
       [](th::World& w) {
         // The home panel is hidden by hand because this path skips the settings button. The close
         // step presses the panel's own button, which brings the home screen back.
         game::hidePanel<game::MainPanel>(w);
         w.findObjectOfType<game::SettingPanel>(true)->gameObject().setActive(true);
       },
       [](th::World& w) { w.findObjectOfType<game::SettingPanel>(true)->closeBtn->press(); }},
      panel<game::SignPanel>(),
      panel<game::SkinShopPanel>(),
      panel<game::ShopPanel>(),
      panel<game::UnlockSkinShopPanel>(),
      panel<game::GetCoinsPanel>(),
      panel<game::BrawnPanel>(),
      panel<game::TipsPanel>([](game::TipsPanel& tips) { tips.UpdateContext(game::kPrizeCoins, 500, {}); }),
      panel<game::UnlockPanel>(),
      panel<game::ExitPanel>(),
      panel<game::LogoutPanel>(),
      panel<game::WinPanel>(),
      panel<game::LostPanel>(),
      panel<game::PausePanel>(),
      panel<game::TurnPanel>(),
      panel<game::GirdPanel>(),
      panel<game::FDPanel>(),
      panel<game::FDYPanel>(),
      {"health reminder", [](th::World& w) { game::QV_PausePanelManager::instance(w)->ShowTip(); },
       [](th::World& w) { game::QV_PausePanelManager::instance(w)->TipPanel->setActive(false); }},
      {"promotion",
       [](th::World& w) {
         // The promotion is reached through the reminder: pressing the button in TipPanel puts
         // PausePanel up in its place.
         auto* manager = game::QV_PausePanelManager::instance(w);
         manager->ShowTip();
         pressIn(manager->TipPanel);
       },
       [](th::World& w) {
         // Its button takes a press only after its lock.
         runRealSeconds(w, 2.5);
         pressIn(game::QV_PausePanelManager::instance(w)->PausePanel);
       }},
  };
  return screens;
}

}  // namespace content::ui::testing
