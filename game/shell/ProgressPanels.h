#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/shell/BasePanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game {

/// Real seconds between two steps of the shell's progress bars.
inline constexpr double kProgressStep = 0.1;

/// The start scene's bar: fills on real time, then opens the menu.
class StartPanel : public th::Behaviour<StartPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "StartPanel";
  th::Ref<th::Slider> slider;
  /// Bar added per step.
  float speed = 0.05f;

  void Init() override;
  /// Activates with an empty bar (no pop-in).
  void ShowPanel() override;

private:
  th::Sequence progress();
};

/// The bar between the menu and a stage; its completion action opens the stage.
class LoadPanel : public th::Behaviour<LoadPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "LoadPanel";
  th::Ref<th::Slider> slider;
  float speed = 0.05f;

  void Init() override;
  /// Activates (no pop-in) and reports the home-screen moment.
  void ShowPanel() override;
  /// Fills the bar on real time, then runs `done`, hides and reports the load's end.
  void GoMain(std::function<void()> done);

private:
  th::Sequence progress(std::function<void()> done);
};

/// The in-stage top bar: pause and settings buttons and the level title. Settings asks the stage
/// controller on "Canvas" to open its steering options.
class GamePanel : public th::Behaviour<GamePanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "GamePanel";
  th::Ref<th::Button> pauseBtn, settingBtn;
  th::Ref<th::Text> LevelName;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
};

/// A side-card panel that pauses the game while it is open; its operations are bound to buttons.
class siderbarPanel : public th::Behaviour<siderbarPanel> {
public:
  void OnSidebarBtn();
  void close();
  /// close(), then asks the host for its side-card view.
  void Onclick();
};

}  // namespace game
