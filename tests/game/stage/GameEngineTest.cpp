/*
 * Runs a GameEngine in the small level of StageFixture and checks what it shows, stores and tells
 * the host when a stage starts, is finished, fails, is paused or is left. A test that needs a
 * certain stage writes it to the prefs before startLevel(), because the engine takes it up while
 * the scene starts. Game time and real time are stepped separately with gameSeconds() and
 * realSeconds(), since the fail wait follows the first and the finish and the reward follow the
 * second.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "game/common/PrefKeys.h"
#include "game/shell/ProgressPanels.h"
#include "game/truck/RPMCanvas.h"
#include "tests/game/stage/StageFixture.h"

namespace game::testing {
namespace {

using th::HostCall;

// StageFixture has no gtest base of its own, so it can be joined with Test here and with
// TestWithParam for the parameterised suites below.
class GameEngineTest : public StageFixture, public ::testing::Test {};

TEST_F(GameEngineTest, StartShowsTheStoredStageAndHandsTheHintToTheTruck) {
  prefs().setInt(keys::kStage, 1);
  // With this key at 1 the listener is paused after the start; the test of a stage outside the
  // level leaves the key unset and expects sound.
  prefs().setInt(keys::kVlm, 1);
  GameEngine& engine = startLevel();

  EXPECT_EQ(engine.Stage, 1);
  // A level is stored as its scene position less one, here 3 - 1 = 2. The default of -1 makes a
  // missing key fail the check.
  EXPECT_EQ(prefs().getInt(keys::kPlayedLastlevel, -1), kLevelPosition - 1);
  for (int i = 0; i < kMaxStage; ++i) EXPECT_EQ(engine.Stages[i]->activeSelf(), i == 1) << "stage " << i;
  EXPECT_TRUE(tw->system<th::AudioSystem>().listenerPaused());

  auto* truck = tw->findWithTag("Player")->getComponent<TRK_CarControllerV3>();
  ASSERT_TRUE(truck->DikkatHandle);
  th::GameObject& hint = *truck->DikkatHandle;
  EXPECT_FALSE(hint.activeSelf());
  // The hint becomes a sibling of the gear's end point, under the lever.
  EXPECT_EQ(hint.transform().parent(), engine.GearEndPos->transform().parent());
  EXPECT_FLOAT_EQ(hint.transform().localScale().x, GameEngine::kHintScale.x);
  // The fixture puts GearStart at {1, 2, 3}, so a height of 2 shows that the hint begins at the
  // start point.
  EXPECT_FLOAT_EQ(hint.transform().position().y, 2.0f);
  auto* slide = hint.getComponent<ImlecKaydirici>();
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(slide->StartPoint, engine.GearStartPos);
  EXPECT_EQ(slide->TargetPoint, engine.GearEndPos);
}

TEST_F(GameEngineTest, TheDashboardShowsTheStageControllersFanAndThermometer) {
  GameEngine& engine = startLevel();
  // Both names are set before the dashboard exists, so they are in place when its first frame
  // looks for them.
  engine.FanTexture = "Textures/StageFan";
  engine.TempTexture = "Textures/StageThermometer";
  th::GameObject& dash = tw->createObject("Dashboard", &tw->findWithTag("Player")->transform());
  th::GameObject& speed = tw->createObject("Speed", &dash.transform());
  auto& dashboard = dash.addComponent<RPMCanvas>();
  dashboard.speed = th::Ref<th::Text>(speed.addComponent<th::Text>());
  tw.frames(1);
  ASSERT_TRUE(dashboard.fano && dashboard.temper);
  EXPECT_EQ(dashboard.fano->getComponent<th::RawImage>()->texture, "Textures/StageFan");
  EXPECT_EQ(dashboard.temper->texture, "Textures/StageThermometer");
}

TEST_F(GameEngineTest, AStoredStageOutsideTheLevelLeavesEveryStageHiddenAndAudioPlays) {
  // The stages are numbered 0 to 2, which makes 3 the first number outside the level.
  prefs().setInt(keys::kStage, kMaxStage);
  GameEngine& engine = startLevel();
  for (auto& stage : engine.Stages) EXPECT_FALSE(stage->activeSelf());
  EXPECT_TRUE(tw->log().contains("stored \"Stage\" " + std::to_string(kMaxStage) + " is not a stage of this level"));
  EXPECT_FALSE(tw->system<th::AudioSystem>().listenerPaused());
}

TEST_F(GameEngineTest, FinishingAnEarlierStageNeverLowersTheLevelEntry) {
  const std::string levelKey = keys::numbered(keys::kLevel, kLevelPosition - 1);
  prefs().setInt(levelKey, 2);
  GameEngine& engine = startLevel();
  engine.FinishStage();
  // Finishing stage 0 is worth an entry of 1, and the stored 2 is higher, so it stays.
  EXPECT_EQ(prefs().getInt(levelKey), 2);
  EXPECT_EQ(engine.LevelNo, kLevelPosition - 1);

  prefs().setInt(levelKey, 0);
  // The first finish moved Stage on to 1. It is put back so that the second one again finishes
  // stage 0 and lifts the entry from 0 to 1.
  engine.Stage = 0;
  engine.FinishStage();
  EXPECT_EQ(prefs().getInt(levelKey), 1);
}

TEST_F(GameEngineTest, FinishingTheLastStageTwiceNeverLowersTheNextLevelEntry) {
  // The level's own entry is numbered kLevelPosition - 1, so this key belongs to the level after
  // it.
  const std::string nextKey = keys::numbered(keys::kLevel, kLevelPosition);
  prefs().setInt(keys::kStage, kMaxStage - 1);
  GameEngine& engine = startLevel();
  engine.FinishStage();
  EXPECT_EQ(prefs().getInt(nextKey, -1), 0) << "the next level's entry is created";
  // A 2 stands for progress already made in the next level; repeating the finish must not reset it
  // to 0.
  prefs().setInt(nextKey, 2);
  engine.FinishStage();
  engine.FinishStage();
  EXPECT_EQ(prefs().getInt(nextKey), 2);
}

TEST_F(GameEngineTest, FinishShowsPassedAtOnceAndTheNextButtonAfterHalfASecondOfRealTime) {
  GameEngine& engine = startLevel();
  // Drops the calls made while the level started, so that the whole list can be compared below.
  host().clearCalls();
  tw->time().timeScale = 0;  // the finish counts real time
  engine.FinishStage();

  EXPECT_EQ(engine.Stage, 1);
  EXPECT_TRUE(engine.PassedObj->activeSelf());
  EXPECT_TRUE(engine.Menu->activeSelf());
  EXPECT_FALSE(engine.Menuicon->activeSelf());
  EXPECT_FALSE(engine.ResumeLevel->activeSelf());
  EXPECT_FALSE(engine.Jixuyouxi->activeSelf());
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kAdsUnlock, 1)), 1);
  // Comparing the whole list also shows that onReqOperate has not been sent yet; it comes during
  // the wait and is checked at the end.
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"TestADShowNative", {"103"}}}));
  // The two steps, 0.4 s and then 0.6 s in total, lie on either side of the half second.
  tw.realSeconds(0.4);
  EXPECT_FALSE(engine.NextLevel->activeSelf());
  tw.realSeconds(0.2);
  EXPECT_TRUE(engine.NextLevel->activeSelf());
  EXPECT_EQ(host().callsTo("onReqOperate"), (std::vector<HostCall>{{"onReqOperate", {"3"}}}));
}

TEST_F(GameEngineTest, AFinishAfterTheFailedScreenIsIgnored) {
  GameEngine& engine = startLevel();
  engine.LevelFailed();
  // The fail wait lasts about two seconds of game time, so 2.1 s is just past it.
  tw.gameSeconds(2.1);
  ASSERT_TRUE(engine.FailedObj->activeSelf());
  EXPECT_EQ(host().callsTo("TestADShowNative"), (std::vector<HostCall>{{"TestADShowNative", {"104"}}}));
  EXPECT_EQ(host().callsTo("onReqOperate"), (std::vector<HostCall>{{"onReqOperate", {"4"}}}));

  engine.FinishStage();
  EXPECT_FALSE(engine.PassedObj->activeSelf());
  EXPECT_EQ(engine.Stage, 0);
  // The one call is the 104 of the failed screen; an accepted finish would have added a 103.
  EXPECT_EQ(host().count("TestADShowNative"), 1);
}

TEST_F(GameEngineTest, AFailAfterThePassedScreenOnlyHidesTheContinueButton) {
  GameEngine& engine = startLevel();
  engine.FinishStage();
  // The finish has hidden this button already, so it is shown again to make the hiding by
  // LevelFailed() visible.
  engine.Jixuyouxi->setActive(true);
  engine.LevelFailed();
  EXPECT_FALSE(engine.Jixuyouxi->activeSelf());
  // Three seconds outlast the fail wait, so a wait wrongly begun by LevelFailed() would show the
  // failed screen by now.
  tw.gameSeconds(3);
  EXPECT_FALSE(engine.FailedObj->activeSelf());
  EXPECT_EQ(host().callsTo("TestADShowNative"), (std::vector<HostCall>{{"TestADShowNative", {"103"}}}));
}

// The parameter is a frame rate. It sets how finely the wait is stepped: one second takes 15 steps
// at 15 frames per second and 144 at 144.
class FailWait : public StageFixture, public ::testing::TestWithParam<float> {};

TEST_P(FailWait, AStagePassedDuringTheFailWaitIsReportedOnlyAsPassed) {
  const float frame = 1.0f / GetParam();
  GameEngine& engine = startLevel();
  engine.LevelFailed();
  // The finish falls one second into the two-second wait. The two seconds after it bring the total
  // to three, past the moment at which the failed screen would have appeared.
  tw.gameSeconds(1, frame);
  engine.FinishStage();
  tw.gameSeconds(2, frame);
  EXPECT_TRUE(engine.PassedObj->activeSelf());
  EXPECT_FALSE(engine.FailedObj->activeSelf());
  EXPECT_FALSE(engine.Jixuyouxi->activeSelf());
  EXPECT_EQ(host().callsTo("TestADShowNative"), (std::vector<HostCall>{{"TestADShowNative", {"103"}}}));
  EXPECT_EQ(host().callsTo("onReqOperate"), (std::vector<HostCall>{{"onReqOperate", {"3"}}}));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FailWait, ::testing::Values(15.0f, 30.0f, 60.0f, 144.0f));

TEST_F(GameEngineTest, PausingDuringTheFailWaitDelaysTheFailedScreen) {
  GameEngine& engine = startLevel();
  engine.LevelFailed();
  tw.gameSeconds(1);
  host().clearCalls();
  engine.PausedPanel();
  EXPECT_EQ(tw->time().timeScale, 0);
  EXPECT_TRUE(engine.PauseObj->activeSelf());
  EXPECT_EQ(host().calls(), (std::vector<HostCall>{{"ADShowNative", {"101"}}, {"TestADInterstitial", {""}}}));
  // At a time scale of 0 five real seconds add nothing to the wait, which stays at one second.
  tw.realSeconds(5);
  EXPECT_FALSE(engine.FailedObj->activeSelf());

  engine.PausedPanelOff();
  EXPECT_EQ(tw->time().timeScale, 1);
  EXPECT_FALSE(engine.PauseObj->activeSelf());
  // One second before the pause and 0.9 after it make 1.9, still too short; the next 0.2 bring it
  // to 2.1.
  tw.gameSeconds(0.9);
  EXPECT_FALSE(engine.FailedObj->activeSelf());
  tw.gameSeconds(0.2);
  EXPECT_TRUE(engine.FailedObj->activeSelf());
}

TEST_F(GameEngineTest, OptionsPauseTheStageAndClosingThemGoesBackToDriving) {
  GameEngine& engine = startLevel();
  engine.MenuToggle();
  engine.OptionsOpen();
  EXPECT_TRUE(engine.Options->activeSelf());
  EXPECT_EQ(tw->time().timeScale, 0);
  engine.OptionsClose();
  EXPECT_FALSE(engine.Options->activeSelf());
  EXPECT_FALSE(engine.Menu->activeSelf()) << "back at the wheel, not in the menu";
  EXPECT_TRUE(engine.Menuicon->activeSelf());
  EXPECT_EQ(tw->time().timeScale, 1);

  // The shell's in-stage bar opens them by message, with no menu in between.
  ASSERT_TRUE(engine.gameObject().sendMessage(GameEngine::kOpenOptionsMessage));
  EXPECT_TRUE(engine.Options->activeSelf());
  EXPECT_EQ(tw->time().timeScale, 0);
  engine.OptionsClose();
  EXPECT_EQ(tw->time().timeScale, 1);
}

TEST_F(GameEngineTest, ClosingTheOptionsAfterTheFinishKeepsTheStageMenu) {
  GameEngine& engine = startLevel();
  engine.FinishStage();
  // PassedObj is showing by now, so closing the options has to lead back to the stage menu and not
  // to the wheel as it does while driving.
  engine.OptionsOpen();
  engine.OptionsClose();
  EXPECT_TRUE(engine.Menu->activeSelf());
  EXPECT_TRUE(engine.PassedObj->activeSelf());
  EXPECT_FALSE(engine.Options->activeSelf());
  EXPECT_EQ(tw->time().timeScale, 1);
}

TEST_F(GameEngineTest, TheShellBarsSettingsButtonOpensTheStagesOptions) {
  GameEngine& engine = startLevel();
  // The bar is created outside the engine's canvas and is given no reference to the engine, so the
  // click has to find the stage by itself.
  auto& bar = tw->createObject("GamePanel");
  auto& panel = bar.addComponent<GamePanel>();
  auto& settings = tw->createObject("settingBtn", &bar.transform()).addComponent<th::Button>();
  panel.settingBtn = th::Ref<th::Button>(settings);
  // The button must be assigned before Init(); the click below reaches the options only after
  // both.
  panel.Init();
  settings.onClick.invoke();
  EXPECT_TRUE(engine.Options->activeSelf());
  EXPECT_EQ(tw->time().timeScale, 0);
}

// The first three numbers go into the engine; the texts and the reward are what must come out. The
// reward is price - dmgpen - timepen: 500 - 50 - 20 = 430. It may fall below zero, as in 10 - 30 -
// 5 = -25, and then takes money away.
struct RewardCase {
  int price, dmgpen, timepen;
  const char* pricet;
  const char* dmgt;
  const char* timet;
  const char* totalt;
  int reward;
};

class GameEngineRewardTest : public StageFixture, public ::testing::TestWithParam<RewardCase> {};

TEST_P(GameEngineRewardTest, CountUpWritesTheLabelsAndPaysTheRewardOnRealTime) {
  const RewardCase& c = GetParam();
  GameEngine& engine = startLevel();
  // Finishing stage 0 moves Stage to 1, so the price is read at index 1. The 0 before it would
  // give a different total if the wrong index were used.
  engine.prices = {0, c.price};
  engine.dmgpen = c.dmgpen;
  engine.timepen = c.timepen;
  engine.FinishStage();
  // Set after the finish, so that the sums below start from exactly 1000.
  prefs().setInt(keys::kMoney, 1000);
  tw->time().timeScale = 0;
  engine.startSequence(engine.finwaiter());
  // The money is paid as soon as the sequence starts, while the label still shows its scene text;
  // the count-up runs afterwards on real time, as the time scale is 0.
  EXPECT_EQ(prefs().getInt(keys::kMoney), 1000 + c.reward);
  EXPECT_EQ(engine.pricet->text, "Price");
  tw.realSeconds(1);
  // The label's own word is kept and the number is put in front of it, so "Price" becomes "+ 500
  // Price"; the total puts its number behind.
  EXPECT_EQ(engine.pricet->text, c.pricet);
  EXPECT_EQ(engine.dmgt->text, c.dmgt);
  EXPECT_EQ(engine.timet->text, c.timet);
  EXPECT_EQ(engine.totalt->text, c.totalt);
  // Pays the same reward a second time without touching the total label: 1000 + 430 + 430 = 1860,
  // or 1000 - 25 - 25 = 950.
  engine.MakeItDouble();
  EXPECT_EQ(prefs().getInt(keys::kMoney), 1000 + 2 * c.reward);
  EXPECT_EQ(engine.totalt->text, c.totalt);
}

INSTANTIATE_TEST_SUITE_P(Rewards, GameEngineRewardTest,
                         ::testing::Values(RewardCase{500, 50, 20, "+ 500 Price", "- 50 Damage", "- 20 Time",
                                                      "Total : 430", 430},
                                           RewardCase{10, 30, 5, "+ 10 Price", "- 30 Damage", "- 5 Time",
                                                      "Total : -25", -25}));

TEST_F(GameEngineTest, NextOpensEveryFollowingStageAndLeavesTheLevelOnlyAfterTheLast) {
  struct Case {
    int maxStage, finished, storedStage, loadLevel;
  };
  // A loadLevel of kLevelPosition - 1 means this level again and kLevelPosition the next one.
  // After stage 1 of 3 the stored stage is 2 and the level stays; after stage 2, the last, the
  // stored stage remains 2 and the level changes.
  const Case cases[] = {
      {kMaxStage, 0, 1, kLevelPosition - 1}, {kMaxStage, 1, 2, kLevelPosition - 1},
      {kMaxStage, 2, 2, kLevelPosition},     {1, 0, 0, kLevelPosition},
      {25, 23, 24, kLevelPosition - 1},      {25, 24, 24, kLevelPosition},
  };
  for (const Case c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.finished) + " of " + std::to_string(c.maxStage));
    prefs().setInt(keys::kStage, c.finished);
    GameEngine& finished = startLevel();
    // The scene is built with kMaxStage, so the limit is changed after the start. The cases with
    // 25 stages therefore check the numbers only, as the level still has three stage objects.
    finished.MaxStage = c.maxStage;
    finished.FinishStage();
    finished.LoadNextLevel();
    // This frame switches to Loading, so from here on the engine is looked up afresh with
    // engine().
    tw.frames(1);
    EXPECT_EQ(prefs().getInt(keys::kStage), c.storedStage);
    EXPECT_EQ(prefs().getInt(keys::kLoadLevel), c.loadLevel);
    ASSERT_EQ(sceneName(), "Loading");
    // The loading bar needs ten or eleven steps of 0.1 s, so 1.5 s is enough to fill it.
    tw.realSeconds(1.5);
    tw.frames(2);
    EXPECT_EQ(scenePosition(), c.loadLevel + 1);
    if (c.loadLevel == kLevelPosition - 1) {
      EXPECT_EQ(engine()->Stage, c.finished + 1) << "the next stage starts";
    }
  }
}

TEST_F(GameEngineTest, EveryOtherWayOutPassesThroughLoading) {
  struct Case {
    void (GameEngine::*leave)();
    int loadLevel;
    bool checkPoint;
  };
  for (const Case c : {Case{&GameEngine::Restart, 7, false}, Case{&GameEngine::ReturnToMenu, 1, false},
                       Case{&GameEngine::ReloadCheckpoint, 7, true}}) {
    // 7 is a marker: an exit that leaves LoadLevel alone still shows it afterwards. ReturnToMenu()
    // writes 1, which Loading turns into position 2, the menu.
    prefs().setInt(keys::kLoadLevel, 7);
    // Deleted in each round, so that the key found afterwards comes from this exit and not from an
    // earlier one.
    prefs().deleteKey(keys::kCheckPoint);
    GameEngine& engine = startLevel();
    (engine.*c.leave)();
    tw.frames(1);
    EXPECT_EQ(sceneName(), "Loading");
    EXPECT_EQ(prefs().getInt(keys::kLoadLevel), c.loadLevel);
    EXPECT_EQ(prefs().hasKey(keys::kCheckPoint), c.checkPoint);
  }
}

TEST_F(GameEngineTest, MenuKeepsTheReloadButtonOnlyWithACheckpoint) {
  GameEngine& engine = startLevel();
  engine.MenuToggle();
  EXPECT_FALSE(engine.reloadObj->activeSelf());
  // The first toggle hid the button because no checkpoint was stored. It is shown by hand, so that
  // the second toggle, with kPPX present, has only to leave it on.
  engine.reloadObj->setActive(true);
  prefs().setFloat(keys::kPPX, 1.5f);
  engine.MenuToggle();
  EXPECT_TRUE(engine.reloadObj->activeSelf());

  // Open options and stopped time are both set by hand; back() has to undo them together.
  engine.Options->setActive(true);
  tw->time().timeScale = 0;
  engine.back();
  EXPECT_TRUE(engine.Menuicon->activeSelf());
  EXPECT_FALSE(engine.Menu->activeSelf());
  EXPECT_FALSE(engine.Options->activeSelf());
  EXPECT_EQ(tw->time().timeScale, 1);
}

TEST_F(GameEngineTest, TheDeveloperKeyFinishesTheStage) {
  GameEngine& engine = startLevel();
  tw->system<th::Input>().injectKeyDown("n");
  tw.frames(1);
  EXPECT_TRUE(engine.PassedObj->activeSelf());
  EXPECT_EQ(engine.Stage, 1);
}

TEST_F(GameEngineTest, AHostWithoutTheWinPlacementIsLoggedAtTheComponentAndTheGameGoesOn) {
  GameEngine& engine = startLevel();
  // The method is taken away after the start, and the key makes the failing call happen inside a
  // frame instead of directly in the test body.
  host().lackMethod("TestADShowNative");
  tw->system<th::Input>().injectKeyDown("n");
  tw.frames(1);
  EXPECT_TRUE(tw->log().contains("GameEngine"));
  EXPECT_TRUE(tw->log().contains("TestADShowNative"));
  EXPECT_TRUE(engine.PassedObj->activeSelf());
  // Further frames show that the failed host call has not ended the component or its object.
  tw.frames(3);
  EXPECT_TRUE(engine.gameObject().alive());
}

}  // namespace
}  // namespace game::testing
