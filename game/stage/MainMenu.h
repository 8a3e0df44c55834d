#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace th {
class World;
}

namespace game {

/// First-run quality from the device's memory (system + graphics, MB) and processor count: 0..3.
int firstRunQuality(int totalMemoryMB, int processors);

/// The menu scene's game menu on "Canvas": first-run settings, the stage select pages, continue,
/// options and quit.
class MainMenu : public th::Behaviour<MainMenu> {
public:
  static constexpr std::string_view kObjectName = "Canvas";
  static constexpr float kDefaultSensitivity = 0.5f;

  std::vector<th::Ref<th::GameObject>> Stages;
  th::Ref<th::GameObject> ResumeGameButton;
  th::Ref<th::GameObject> Options;
  th::Ref<th::GameObject> StageMain;
  int currentStage = 0;
  th::Ref<th::GameObject> devamBut;
  th::Ref<th::GameObject> MarketObj;
  /// Shows "page / pages" of the stage select; may be empty.
  th::Ref<th::Text> PageText;
  /// The home screen's own buttons of the menu scene: shown only while the main panel is.
  th::Ref<th::GameObject> HomeBar;

  /// Time runs; settings applied, or written once with their first-run values.
  void awake() override;
  void update() override;

  void NewGame();
  /// i: pages to turn (+1 next, -1 back), wrapping round.
  void NexStage(int i);
  void ChangeStage();
  void CloseStages();
  /// Continues the level played last, for one stamina point.
  void ResumeGame();
  /// Opens or closes the options; closing them brings the home screen back.
  void OptionsToggle();
  void MarketToggle();
  void QuitGame();
  /// Writes "LoadLevel" = level + 1 and "Stage" = stage, then opens "Loading".
  void OpenStage(int stage, int level);

private:
  void showPage(int page);
};

/// A stage button: its object's name is its stage number; a click opens that stage for one
/// stamina point.
class LevelButton : public th::Behaviour<LevelButton> {
public:
  static constexpr int kStageLevel = 1;
  int Level = 0;
  int Stage = 0;

  void awake() override;
  void OpenLevel();
};

/// The cross-promotion panel, shown at every second start; the back key hides it.
class InAd : public th::Behaviour<InAd> {
public:
  th::Ref<th::GameObject> InAdOb;
  /// The store page its button opens (a setting of the build).
  std::string storeLink = "market://details?id=com.timberhaul.more";

  void awake() override;
  void update() override;
  void OpenStore();
  void Hide();
};

}  // namespace game
