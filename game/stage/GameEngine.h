#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Templates.h"
#include "game/truck/DashboardArt.h"

namespace th {
class Text;
}

namespace game {

/// The stage controller on a level scene's "Canvas": starts the stored stage, hands the
/// gear-lever hint to the truck, finishes or fails the stage, pays the reward, records progress
/// and leaves the scene through "Loading".
class GameEngine : public th::Behaviour<GameEngine>, public DashboardArt {
public:
  static constexpr std::string_view kObjectName = "Canvas";
  static constexpr std::string_view kPlayerTag = "Player";
  /// The developer key that finishes the current stage.
  static constexpr std::string_view kFinishKey = "n";
  /// Asks the stage-end gate on the same object for a restart (0), next (1) or menu (2).
  static constexpr std::string_view kGateRequest = "RequestReklam";
  /// The message the shell's in-stage bar sends to open the steering options.
  static constexpr std::string_view kOpenOptionsMessage = "OptionsOpen";
  static constexpr int kGateRestart = 0;
  static constexpr int kReqOperateWon = 3;
  static constexpr int kReqOperateLost = 4;
  static constexpr double kNextButtonDelay = 0.5;
  static constexpr double kFailedScreenDelay = 2.0;
  static constexpr double kRewardFirstDelay = 0.5;
  static constexpr double kRewardLineDelay = 0.1;
  /// The hint's size on the lever.
  static constexpr th::Vector3 kHintScale{6.860817f, 0.7632764f, 3.03127f};

  // Scene values.
  th::Template Handlegear;
  th::Ref<th::GameObject> GearStartPos;
  th::Ref<th::GameObject> GearEndPos;
  std::vector<th::Ref<th::GameObject>> Trucks;
  bool ManuelStage = false;
  std::vector<th::Ref<th::GameObject>> Stages;
  th::Ref<th::GameObject> Menu;
  th::Ref<th::GameObject> NextLevel;
  th::Ref<th::GameObject> ResumeLevel;
  th::Ref<th::GameObject> Options;
  th::Ref<th::GameObject> FailedObj;
  th::Ref<th::GameObject> PassedObj;
  th::Ref<th::GameObject> PauseObj;
  int MaxStage = 0;
  /// Current stage index, from "Stage"; advanced by one at a finish.
  int Stage = 0;
  /// Build position minus one, set at a finish.
  int LevelNo = 0;
  std::vector<int> prices;
  int dmgpen = 0;
  int timepen = 0;
  th::Ref<th::Text> pricet;
  th::Ref<th::Text> dmgt;
  th::Ref<th::Text> timet;
  th::Ref<th::Text> totalt;
  th::Ref<th::GameObject> finTexts;
  /// Texture names of the dashboard's fan and temperature icons.
  std::string FanTexture;
  std::string TempTexture;
  th::Ref<th::GameObject> reloadObj;
  th::Ref<th::GameObject> Menuicon;
  th::Ref<th::GameObject> Jixuyouxi;

  const std::string& fanTexture() const override { return FanTexture; }
  const std::string& temperatureTexture() const override { return TempTexture; }

  /// Stage start on the first frame.
  void start() override;
  /// The developer key.
  void update() override;

  /// Records progress and shows the passed screen; ignored once the failed screen shows.
  void FinishStage();
  /// Shows the failed screen after 2 s of game time; only hides the continue button once passed.
  void LevelFailed();
  /// The truck reports its failures by the message "LevelFailed"; the shell's bar opens the
  /// options by kOpenOptionsMessage.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;
  /// The reward count-up on real time; start it with startSequence(finwaiter()).
  th::Sequence finwaiter();
  /// Pays the stage reward once more, without display.
  void MakeItDouble();
  void MenuToggle();
  void back();
  void OptionsTogge();
  /// Shows the steering options over the stage, which waits paused while they are open.
  void OptionsOpen();
  /// Closes the steering options and lets the stage run again; while the stage is still on, the
  /// stage menu closes too, so the player is back at the wheel.
  void OptionsClose();
  void PausedPanel();
  void PausedPanelOff();
  /// Marks the checkpoint for the next start and asks the stage-end gate for a restart.
  void ReloadCheckpoint();
  void Restart();
  void ReturnToMenu();
  void LoadNextLevel();

  /// prices[Stage] - dmgpen - timepen (a missing price counts as 0, logged).
  int stageReward() const;

private:
  th::Sequence finishSequence();
  th::Sequence failSequence();
  int buildPosition() const;
  int price() const;
  void createHint();
  void openLoading();
};

}  // namespace game
