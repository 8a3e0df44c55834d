#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "engine/ui/Selectable.h"

namespace game {

/// The quit confirmation, shown only on channels that want it.
class ExitPanel : public th::Behaviour<ExitPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "ExitPanel";
  th::Ref<th::Button> noBtn, yesBtn;

  void Init() override;
  /// Asks the channel first: without an exit confirmation the host quits at once.
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ExitGame();
};

/// The log-out confirmation.
class LogoutPanel : public th::Behaviour<LogoutPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "LogoutPanel";
  th::Ref<th::Button> noBtn, yesBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void LogoutGame();
};

/// Stage won.
class WinPanel : public th::Behaviour<WinPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "WinPanel";
  th::Ref<th::Button> nextBtn, homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// Spends a stamina point and replays the scene at the next shell level.
  void Next();
  void GoHome();
};

/// Stage lost.
class LostPanel : public th::Behaviour<LostPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "LostPanel";
  th::Ref<th::Button> restartBtn, homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Restart();
  void GoHome();
};

/// The in-stage pause dialog.
class PausePanel : public th::Behaviour<PausePanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "PausePanel";
  th::Ref<th::Button> restartBtn, homeBtn, resumeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void Restart();
  void GoHome();
  void Resume();
};

}  // namespace game
