/*
 * Plays through the menu scene: first-run defaults, continuing or starting a stage, the stage
 * pages and their locks, the options, the stamina gate, the wait bar and the sound message. The
 * fixture registers the real menu builder next to an empty loading scene, so starting a level
 * shows as a change of scene plus values in the prefs. Stamina is shared through BrawnManager, and
 * the tests set it just before the action that spends it. Requests to the host are counted by
 * their placement code.
 */
#include "content/ui/ShellTemplates.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/common/PrefKeys.h"
#include "game/logging/WaitBar.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/flows/AdsLevelUnlock.h"
#include "game/publisher/flows/CallAndShowInterstitial.h"
#include "game/shell/BKMusic.h"
#include "game/shell/BrawnManager.h"
#include "game/shell/RewardPanels.h"
#include "game/stage/MainMenu.h"
#include "game/stage/Options.h"
#include "game/truck/TRK_CarControllerV3.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellFixture;
namespace keys = game::keys;

/// The real menu scene, with an empty "Loading" to leave it for.
class Menu : public ShellFixture {
protected:
  // Scenes are registered here but not loaded, so a test can still set the device's memory or the
  // prefs before calling loadMenu.
  Menu() {
    auto& scenes = world->system<th::SceneManager>();
    scenes.addScene("Menu", content::ui::buildMenuScene);
    scenes.addScene("Loading", [](th::World&) {});
  }
  void loadMenu() {
    world->system<th::SceneManager>().loadScene("Menu");
    world.frames(2);
  }
  // This and the next two helpers dereference what they find, so the menu must have been loaded
  // first.
  game::MainMenu& menu() { return *world->findObjectOfType<game::MainMenu>(); }
  game::AdsLevelUnlock& overlay() { return *world->findObjectOfType<game::AdsLevelUnlock>(true); }
  game::Options& options() { return *world->findObjectOfType<game::Options>(true); }
  game::BrawnManager& economy() { return game::BrawnManager::instance(*world); }
  /// Index of the only page shown, or -1 when none or several are.
  int shownPage(const std::vector<th::Ref<th::GameObject>>& pages) {
    int shown = -1;
    for (size_t i = 0; i < pages.size(); ++i)
      if (pages[i]->activeSelf()) {
        // A second active page gives -1, so comparing the result with an index also proves that
        // the other pages are hidden.
        if (shown >= 0) return -1;
        shown = static_cast<int>(i);
      }
    return shown;
  }
  const std::string& sceneName() { return world->system<th::SceneManager>().activeScene().name; }
  // The view is copied into a string because `calls` takes a C string and a view need not end in a
  // null character.
  int placements(std::string_view code) { return calls("ADShowNative", std::string(code).c_str()); }
};

TEST(FirstRunQuality, FollowsMemoryThenCores) {
  struct Case {
    int memoryMB, cores, quality;
  };
  // The memory limits are exclusive: 5001 gives 3 but 5000 gives 2, and 4000 gives 1. From 1001 to
  // 3000 MB the cores decide, with 3 cores giving 1 and 2 cores giving 0. At 1000 MB even 8 cores
  // stay at 0.
  const Case cases[] = {{5001, 1, 3}, {5000, 8, 2}, {4001, 1, 2}, {4000, 8, 1}, {3001, 1, 1},
                        {3000, 3, 1}, {3000, 2, 0}, {1001, 3, 1}, {1000, 8, 0}, {0, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(game::firstRunQuality(c.memoryMB, c.cores), c.quality) << c.memoryMB << " MB, " << c.cores << " cores";
}

TEST_F(Menu, FirstRunDefaultsAreWrittenOnceAndTheQualityComesFromTheDevice) {
  auto& platform = world->system<th::Platform>();
  // System and graphics memory count together: 3500 + 1000 = 4500 MB lies above 4000 and gives
  // quality 2, while 3500 alone would give 1.
  platform.setSystemMemoryMB(3500);
  platform.setGraphicsMemoryMB(1000);
  loadMenu();
  // Where the default is 0, a fallback of -1 shows that it was really written and not merely
  // absent.
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kLevel, 1), -1), 0);
  EXPECT_EQ(prefs().getInt(keys::kVbr), 1);
  EXPECT_EQ(prefs().getInt(keys::kVlm, -1), 0);
  EXPECT_EQ(prefs().getInt(keys::kSteer, -1), 0);
  EXPECT_FLOAT_EQ(prefs().getFloat(keys::kSens), 0.5f);
  EXPECT_EQ(prefs().getInt(keys::kQlty), 2);
  EXPECT_EQ(platform.qualityLevel(), 2);
  EXPECT_FALSE(menu().devamBut->activeSelf()) << "no continue on a fresh install";

  prefs().setInt(keys::kSteer, 2);
  prefs().setInt(keys::kQlty, 1);
  prefs().setInt(keys::kPlayedLastlevel, 2);
  // 8000 MB would give quality 3 on a first run. That the stored 1 survives the reload shows the
  // defaults are not written again.
  platform.setSystemMemoryMB(8000);
  loadMenu();
  EXPECT_EQ(prefs().getInt(keys::kSteer), 2);
  EXPECT_EQ(prefs().getInt(keys::kQlty), 1);
  EXPECT_EQ(platform.qualityLevel(), 1) << "the stored quality is applied";
  EXPECT_TRUE(menu().devamBut->activeSelf());
}

TEST_F(Menu, ContinueOpensTheLevelPlayedLastForOneStaminaPoint) {
  loadMenu();
  prefs().setInt(keys::kPlayedLastlevel, 2);
  // Without stamina the stamina panel opens in place of the level, and the balance does not drop
  // below 0.
  economy().setBrawns(0);
  menu().ResumeGame();
  world.frames(2);
  EXPECT_NE(ui().GetPanel<game::BrawnPanel>(), nullptr);
  EXPECT_EQ(sceneName(), "Menu");
  EXPECT_EQ(economy().Brawns(), 0);

  economy().setBrawns(4);
  // The same call with 4 points goes through: one is spent, and the level stored as played last is
  // handed on unchanged as the one to load.
  menu().ResumeGame();
  world.frames(2);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(prefs().getInt(keys::kLoadLevel), 2) << "build position 3";
  EXPECT_EQ(economy().Brawns(), 3);
}

TEST_F(Menu, StageButtonStoresItsStageAndOpensLoading) {
  loadMenu();
  economy().setBrawns(1);
  menu().NewGame();
  // Stage buttons are found by object name, and the one named "6" stores stage 6.
  auto* button = world->find("6");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->getComponent<th::Button>()->press());
  world.frames(2);
  EXPECT_EQ(sceneName(), "Loading");
  EXPECT_EQ(prefs().getInt(keys::kStage), 6);
  EXPECT_EQ(prefs().getInt(keys::kLoadLevel), 2);
  EXPECT_EQ(economy().Brawns(), 0);
}

TEST_F(Menu, PagesWrapRoundBothWays) {
  loadMenu();
  menu().NewGame();
  const auto& pages = menu().Stages;
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(shownPage(pages), 0);
  // One step back from page 0 lands on 3, the last of four, and one step forward from there
  // returns to 0.
  menu().NexStage(-1);
  EXPECT_EQ(shownPage(pages), 3);
  menu().NexStage(1);
  EXPECT_EQ(shownPage(pages), 0);
}

TEST_F(Menu, OverlayArrowsWrapAndEachSendsTheLevelChoicePlacement) {
  loadMenu();
  game::AdsLevelUnlock& lock = overlay();
  // Three steps from 0 reach the last page, 3; the fourth wraps to 0.
  for (int press = 0; press < 3; ++press) lock.right();
  EXPECT_EQ(lock.Levelnumber, 3);
  lock.right();
  EXPECT_EQ(lock.Levelnumber, 0);
  EXPECT_EQ(shownPage(lock.Level), 0);
  lock.left();
  EXPECT_EQ(lock.Levelnumber, 3);
  EXPECT_EQ(shownPage(lock.Level), 3);
  // Four steps to the right and one to the left, with one placement for each, make 5.
  EXPECT_EQ(placements(game::AdShow::kLevelChoose), 5);
}

TEST_F(Menu, ALockOpensAfterItsVideoAndABadStageNameAsksForNothing) {
  loadMenu();
  menu().NewGame();
  world.frames(1);
  game::AdsLevelUnlock& lock = overlay();
  EXPECT_FALSE(lock.AdButton[0]->activeSelf()) << "stage 0 is always open";
  ASSERT_TRUE(lock.AdButton[5]->activeSelf());
  auto& events = world->system<th::EventSystem>();
  // AdsUnlock takes no argument and works on the selected button, so the selection must be set
  // before the call.
  events.setSelected(lock.AdButton[5].get());
  lock.AdsUnlock();
  EXPECT_EQ(calls("TestADShowVideo", "buy"), 1);
  answerVideo(true);
  // The unlock is stored under the stage's own number once the video has succeeded, and the lock
  // button then disappears.
  EXPECT_EQ(prefs().getInt(keys::numbered(keys::kAdsUnlock, 5)), 1);
  EXPECT_FALSE(lock.AdButton[5]->activeSelf());

  // The stage number is read from the name of the button's parent. A name that is no number is
  // logged, and the video count stays at 1.
  lock.AdButton[6]->transform().parent()->gameObject().setName("six");
  events.setSelected(lock.AdButton[6].get());
  lock.AdsUnlock();
  EXPECT_EQ(world.host().count("TestADShowVideo"), 1);
  EXPECT_TRUE(world->log().contains("\"six\" is not a number"));
}

TEST_F(Menu, OptionsFirstOpeningPicksButtonsWithoutAnAdAndALaterPickSteersTheTruckAtOnce) {
  loadMenu();
  auto& truck = world->createObject("Truck");
  // The tag marks this truck as the player's, and it has to exist before a steering method is
  // picked for it.
  truck.setTag(std::string(game::TRK_CarControllerV3::kPlayerTag));
  truck.addComponent<game::TRK_CarControllerV3>();
  world.frames(1);
  // Drops the requests sent while the menu loaded, so the placements below count from the opening
  // of the options.
  world.host().clearCalls();
  menu().OptionsToggle();
  world.realSeconds(0.1);
  game::Options& overlay = options();
  EXPECT_EQ(prefs().getInt(keys::kSteer), game::Options::kFirstMethod);
  EXPECT_TRUE(overlay.Methods[1]->isOn());
  EXPECT_EQ(placements(game::AdShow::kCom), 1) << "only the pause placement of opening the overlay";
  EXPECT_TRUE(overlay.Methods[0]->interactable());
  auto& steering = th::VehicleSettings::of(*world);
  EXPECT_FALSE(steering.useSteeringWheelForSteering);

  // Switching on a method stores it, applies it to the vehicle settings in the same call and
  // switches off the former one.
  overlay.Methods[2]->setIsOn(true);
  EXPECT_EQ(prefs().getInt(keys::kSteer), 2);
  EXPECT_TRUE(steering.useAccelerometerForSteering);
  EXPECT_FALSE(overlay.Methods[1]->isOn());
  // Method 1 going off adds no placement of its own: one from the opening and one from the pick
  // make 2.
  EXPECT_EQ(placements(game::AdShow::kCom), 2);
  overlay.Methods[2]->setIsOn(false);
  EXPECT_EQ(prefs().getInt(keys::kSteer), 2) << "switching the pick off writes nothing";
}

TEST_F(Menu, GateWithoutStaminaOpensTheStaminaPanelAndChangesNothing) {
  auto& gate = world->createObject("Gate").addComponent<game::CallAndShowInterstitial>();
  economy().setBrawns(0);
  // Restarting and going on are both held back at zero stamina, so each is tried.
  for (int what : {game::CallAndShowInterstitial::kRestart, game::CallAndShowInterstitial::kNext}) {
    gate.whatDo = what;
    gate.DoNext();
    world.frames(1);
    EXPECT_NE(ui().GetPanel<game::BrawnPanel>(), nullptr) << what;
    EXPECT_EQ(economy().Brawns(), 0) << what;
  }
  // No scene was loaded in this test, so the empty name shows that the gate started none either.
  EXPECT_EQ(world->system<th::SceneManager>().activeScene().name, "");
  economy().setBrawns(1);
  gate.RequestReklam(game::CallAndShowInterstitial::kNext);
  EXPECT_EQ(economy().Brawns(), 0) << "with stamina the way on costs a point";
}

TEST_F(Menu, FullWaitBarCarriesOutTheGatesChoiceEvenWhilePaused) {
  // The wait bar is placed under the object that carries the gate, and that gate's choice is what
  // a full bar sets off.
  th::GameObject& canvas = world->createObject("Canvas");
  auto& gate = canvas.addComponent<game::CallAndShowInterstitial>();
  gate.whatDo = game::CallAndShowInterstitial::kNext;
  world->createObject("WaitBar", &canvas.transform()).addComponent<game::WaitBar>();
  economy().setBrawns(1);
  // With game time stopped, the bar can fill only on real time.
  world->time().timeScale = 0;
  world.realSeconds(9.5);
  EXPECT_EQ(economy().Brawns(), 1) << "the bar is not full yet";
  // The two waits add up to 10.1 real seconds, so the bar becomes full somewhere between 9.5 and
  // 10.1.
  world.realSeconds(0.6);
  EXPECT_EQ(economy().Brawns(), 0) << "the way on was paid once the bar filled";
  EXPECT_FALSE(world->log().contains("answers \"DoNext\""));
}

TEST_F(Menu, SoundPlayerAnswersThePlaySoundMessage) {
  th::GameObject& player = game::BKMusic::Instance(*world).gameObject();
  // The message is sent by name with the sound as its string argument; a true result means that a
  // component on the object answered it.
  EXPECT_TRUE(player.sendMessage(game::BKMusic::kPlaySoundMessage, std::string(game::BKMusic::kButtonSound)));
  // The sound is played by one temporary object that carries this tag.
  EXPECT_EQ(world->findAllWithTag(game::BKMusic::kTempTag).size(), 1u);
}

}  // namespace
