#pragma once
#include <chrono>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

/// The menu's hub: coins, stamina with its refill label, the economy's first-run set-up and the
/// entry buttons to the other shell panels. Runs the stamina refill check every frame.
class MainPanel : public th::Behaviour<MainPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "MainPanel";

  th::Ref<th::Text> coins;
  th::Ref<th::Text> brawns;
  th::Ref<th::Text> brawnsTime;
  th::Ref<th::Button> playBtn, privacyBtn, moveBtn, settingBtn, exitBtn, logoutBtn;
  th::Ref<th::Button> coinsBtn, brawnBtn, signBtn, shopBtn, turnBtn, girdBtn, debugBtn;
  /// Quit through the confirmation dialog (true) or directly through the host.
  bool exitPanel = false;
  std::chrono::seconds timeSpan{0};

  void Init() override;
  void update() override;
  /// Activates at once (no pop-in) and reports the home-screen moment.
  void ShowPanel() override;
  /// Deactivates at once, then the base fade-out.
  void HidePanel(std::function<void()> cellBack) override;

  void ChangeCoins();
  /// "7/10"; the refill label shows only below the maximum.
  void ChangeBrawn();
  /// The refill check.
  void GetBrawn();

private:
  void firstRun();
  void play();
};

/// Refreshes the registered main panel's coin and stamina labels, when it is registered.
void refreshMainPanel(th::World& world);
/// The stage-start rule: with no stamina the stamina panel opens and false is returned;
/// otherwise one point is spent and the main panel (if registered) refreshed.
bool takeStamina(th::World& world);

}  // namespace game
