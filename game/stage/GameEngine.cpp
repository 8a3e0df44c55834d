/*
 * Runs a level scene from its first frame to its exit, with the stage index, progress, money and
 * next scene kept in Prefs. FinishStage() and LevelFailed() each start a sequence and check the
 * other's result screen first, so whichever screen shows first wins. Exits go through
 * openLoading(); the target is written to Prefs beforehand, except by Restart(), which leaves the
 * stored one as it is.
 */
#include "game/stage/GameEngine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/common/BuildList.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/stage/ImlecKaydirici.h"
#include "game/truck/TRK_CarControllerV3.h"

namespace game {

namespace {

void show(const th::Ref<th::GameObject>& object, bool visible) {
  if (object) object->setActive(visible);
}

// Reads the object's own flag, so one switched on under a hidden parent still counts as showing.
bool showing(const th::Ref<th::GameObject>& object) { return object && object->activeSelf(); }

th::Prefs& prefsOf(th::World& world) { return world.system<th::Prefs>(); }

}  // namespace

int GameEngine::buildPosition() const { return world().system<th::SceneManager>().activeScene().buildIndex; }

void GameEngine::start() {
  th::Prefs& prefs = prefsOf(world());
  Stage = prefs.getInt(keys::kStage, 0);
  prefs.setInt(keys::kPlayedLastlevel, buildPosition() - scenes::kLevelOffset);
  // The previous scene may have been left while paused, and the time scale belongs to the world.
  world().time().timeScale = 1;
  if (!ManuelStage) {
    // With Stage 2 and four entries only Stages[2] is active; ManuelStage leaves the scene's own
    // choice alone.
    for (size_t i = 0; i < Stages.size(); ++i) show(Stages[i], static_cast<int>(i) == Stage);
    if (!Stages.empty() && (Stage < 0 || Stage >= static_cast<int>(Stages.size())))
      log().error("GameEngine: stored \"Stage\" " + std::to_string(Stage) + " is not a stage of this level (0 to " +
                  std::to_string(static_cast<int>(Stages.size()) - 1) + "); no stage is shown");
  }
  createHint();
  if (auto* audio = world().findSystem<th::AudioSystem>()) audio->setListenerPaused(prefs.getInt(keys::kVlm) == 1);
}

void GameEngine::createHint() {
  auto* templates = world().findSystem<th::Templates>();
  th::GameObject* hint =
      templates ? templates->instantiate(Handlegear, th::Vector3::zero(), th::Quaternion::identity()) : nullptr;
  if (!hint) {
    log().error("GameEngine: no gear-lever hint template (Handlegear); the stage runs without the hint");
    return;
  }
  if (auto* slide = hint->getComponent<ImlecKaydirici>()) {
    slide->StartPoint = GearStartPos;
    slide->TargetPoint = GearEndPos;
  }
  // The parent is set first because the local scale that follows is measured against it.
  if (GearEndPos) hint->transform().setParent(GearEndPos->transform().parent());
  hint->transform().setLocalScale(kHintScale);
  if (GearStartPos) hint->transform().setPosition(GearStartPos->transform().position());

  th::GameObject* player = world().findWithTag(kPlayerTag);
  auto* truck = player ? player->getComponent<TRK_CarControllerV3>() : nullptr;
  if (truck) truck->DikkatHandle = th::Ref<th::GameObject>(hint);
  else log().error("GameEngine: no truck controller on an object tagged \"Player\" to take the gear-lever hint");
  hint->setActive(false);
}

void GameEngine::update() {
  auto* input = world().findSystem<th::Input>();
  if (input && input->getKeyDown(kFinishKey)) FinishStage();
}

void GameEngine::FinishStage() {
  if (showing(FailedObj)) return;
  show(ResumeLevel, false);
  show(reloadObj, false);
  MenuToggle();
  LevelNo = buildPosition() - scenes::kLevelOffset;
  th::Prefs& prefs = prefsOf(world());
  // Stage is still the finished stage here; finishSequence() advances it later. With MaxStage 5,
  // finishing stage 2 stores 3 unless the level already holds more, so a replay does not lower
  // progress. Finishing stage 4 instead creates the next level's key with 0, and an existing key
  // is kept.
  if (Stage + 1 < MaxStage) {
    const std::string key = keys::numbered(keys::kLevel, LevelNo);
    if (prefs.getInt(key) < Stage + 1) prefs.setInt(key, Stage + 1);
  } else {
    const std::string next = keys::numbered(keys::kLevel, LevelNo + 1);
    if (!prefs.hasKey(next)) prefs.setInt(next, 0);
  }
  startSequence(finishSequence());
}

th::Sequence GameEngine::finishSequence() {
  show(Jixuyouxi, false);
  // From here on Stage names the stage that follows, which is what LoadNextLevel() relies on.
  Stage += 1;
  show(PassedObj, true);
  AdShow::AdWin(world());
  prefsOf(world()).setInt(keys::numbered(keys::kAdsUnlock, Stage), 1);
  // Real time, so the button appears even when game time stands still.
  co_await th::waitRealSeconds(kNextButtonDelay);
  show(NextLevel, true);
  ClientIdeSystem::Control(world(), ClientIde::ReqOperate, kReqOperateWon);
}

bool GameEngine::onMessage(std::string_view name, const th::MessageArg&) {
  if (name == "LevelFailed")
    LevelFailed();
  else if (name == kOpenOptionsMessage)
    OptionsOpen();
  else
    return false;
  return true;
}

void GameEngine::LevelFailed() {
  show(Jixuyouxi, false);
  if (showing(PassedObj)) return;
  startSequence(failSequence());
}

th::Sequence GameEngine::failSequence() {
  // Runs on game time, so a pause during the wait holds the failed screen back.
  co_await th::waitSeconds(kFailedScreenDelay);
  // A stage passed during the wait has its result: the host hears one per stage.
  if (showing(PassedObj)) {
    show(Jixuyouxi, false);
    co_return;
  }
  show(FailedObj, true);
  AdShow::AdLost(world());
  // ResumeLevel also serves as the sign that the stage is still on: once it is hidden,
  // OptionsClose() no longer closes the stage menu.
  show(ResumeLevel, false);
  MenuToggle();
  show(Jixuyouxi, false);
  ClientIdeSystem::Control(world(), ClientIde::ReqOperate, kReqOperateLost);
}

int GameEngine::price() const {
  // The stored index may be negative or too large, so it is checked before the cast to size_t.
  if (Stage >= 0 && Stage < static_cast<int>(prices.size())) return prices[static_cast<size_t>(Stage)];
  log().error("GameEngine: no price for stage index " + std::to_string(Stage) + "; counting it as 0");
  return 0;
}

int GameEngine::stageReward() const { return price() - dmgpen - timepen; }

th::Sequence GameEngine::finwaiter() {
  const int base = price();
  const int reward = base - dmgpen - timepen;
  th::Prefs& prefs = prefsOf(world());
  // Paid before the first wait, so leaving during the count-up loses no money. A price of 500 with
  // penalties of 120 and 30 adds 350; penalties above the price take money away.
  prefs.setInt(keys::kMoney, prefs.getInt(keys::kMoney) + reward);
  co_await th::waitRealSeconds(kRewardFirstDelay);
  // The amount goes in front of the label already in the text, so a second run would add it again.
  if (pricet) pricet->text = "+ " + std::to_string(base) + " " + pricet->text;
  co_await th::waitRealSeconds(kRewardLineDelay);
  if (dmgt) dmgt->text = "- " + std::to_string(dmgpen) + " " + dmgt->text;
  co_await th::waitRealSeconds(kRewardLineDelay);
  if (timet) timet->text = "- " + std::to_string(timepen) + " " + timet->text;
  co_await th::waitRealSeconds(kRewardLineDelay);
  if (totalt) totalt->text = totalt->text + " : " + std::to_string(reward);
  co_await th::waitRealSeconds(kRewardLineDelay);
}

void GameEngine::MakeItDouble() {
  th::Prefs& prefs = prefsOf(world());
  prefs.setInt(keys::kMoney, prefs.getInt(keys::kMoney) + stageReward());
}

// Only opens the menu; back() closes it. Without kPPX there is no checkpoint to reload, so that
// button is hidden.
void GameEngine::MenuToggle() {
  show(Menuicon, false);
  show(Menu, true);
  if (!prefsOf(world()).hasKey(keys::kPPX)) show(reloadObj, false);
}

void GameEngine::back() {
  show(Menuicon, true);
  show(Menu, false);
  show(Options, false);
  world().time().timeScale = 1;
}

void GameEngine::OptionsTogge() {
  // Only closes; OptionsOpen() is the counterpart that shows the options.
  if (showing(Options)) show(Options, false);
}

void GameEngine::OptionsOpen() {
  // Returns before time is stopped when there is no Options object, as the stage would otherwise
  // freeze with nothing to close.
  if (!Options || showing(Options)) return;
  show(Options, true);
  world().time().timeScale = 0;
}

void GameEngine::OptionsClose() {
  OptionsTogge();
  world().time().timeScale = 1;
  if (showing(ResumeLevel)) back();
}

void GameEngine::PausedPanel() {
  AdShow::AdPause(world());
  show(PauseObj, true);
  world().time().timeScale = 0;
}

void GameEngine::PausedPanelOff() {
  world().time().timeScale = 1;
  AdShow::AdCom(world());
  show(PauseObj, false);
}

void GameEngine::ReloadCheckpoint() {
  // Must be set before the restart: GameSaver restores only when it finds this key and otherwise
  // drops the checkpoint.
  prefsOf(world()).setInt(keys::kCheckPoint, 1);
  // A build whose UI root has no stage-end gate restarts at once, as the gate would with stamina.
  if (!gameObject().sendMessage(kGateRequest, kGateRestart)) Restart();
}

void GameEngine::Restart() { openLoading(); }

void GameEngine::ReturnToMenu() {
  prefsOf(world()).setInt(keys::kLoadLevel, scenes::kMenu - scenes::kLevelOffset);
  openLoading();
}

void GameEngine::LoadNextLevel() {
  th::Prefs& prefs = prefsOf(world());
  const int position = buildPosition();
  // The finish has advanced Stage to the stage that follows; only past the last one is the level left.
  if (Stage < MaxStage) {
    prefs.setInt(keys::kStage, Stage);
    // With an offset of 1, position 4 stores 3 to open this level again; the other branch stores 4
    // for the level after it.
    prefs.setInt(keys::kLoadLevel, position - scenes::kLevelOffset);
  } else {
    prefs.setInt(keys::kLoadLevel, position);
  }
  openLoading();
}

void GameEngine::openLoading() { world().system<th::SceneManager>().loadScene(scenes::kLoadingName); }

}  // namespace game
