/*
 * Drives the menu, a stage and the publisher's panels by injected keys, clicks and direct calls,
 * and checks what is open afterwards and whether game time runs. MenuFixture loads the menu scene
 * for the tests built on it; the last two tests set up a stage and the start scene for themselves.
 * Input is queued first and takes effect when the world steps, so the helpers step at least one
 * frame after injecting. Many checks then wait a second of real time, which lets opening and
 * closing finish even while game time stands still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "content/StartScene.h"
#include "content/ui/ShellTemplates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/services/QV_PausePanelManager.h"
#include "game/shell/MainPanel.h"
#include "game/shell/ResultPanels.h"
#include "game/shell/SettingPanel.h"
#include "game/shell/SignPanel.h"
#include "game/shell/TurnPanel.h"
#include "game/shell/UIManager.h"
#include "game/common/BuildList.h"
#include "game/stage/BackKey.h"
#include "game/stage/GameEngine.h"
#include "game/stage/MainMenu.h"
#include "tests/support/TestWorld.h"

namespace content::ui {
namespace {

/// The menu scene with the shell, the host receiver and the back key, as the game opens it.
class MenuFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // The templates must be registered before the menu scene loads, as its home panel is shown
    // from one of them.
    registerShellTemplates(*tw);
    {
      th::World::CreationBatch batch(*tw);
      // Kept across scene loads, since one test reloads the menu scene and still needs the
      // receiver.
      tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
      tw->createObject("BackKey").addComponent<game::BackKey>();
    }
    tw->system<th::SceneManager>().addScene("Menu", buildMenuScene);
    tw->system<th::SceneManager>().loadScene("Menu");
    tw.realSeconds(1.0);
    menu = tw->findObjectOfType<game::MainMenu>();
    // A fatal failure in SetUp makes the framework skip the test body, so the tests may use `menu`
    // without checking it.
    ASSERT_NE(menu, nullptr);
  }
  // Looked up anew at each call, because the panel may have been closed or rebuilt since. The
  // result is null while there is none.
  game::MainPanel* home() { return game::getPanel<game::MainPanel>(*tw); }
  // The home screen consists of two separate objects, the shell's panel and the menu's bottom bar.
  // Either can be hidden alone, so both are checked.
  bool homeShown() { return home() && home()->gameObject().activeSelf() && menu->HomeBar->activeSelf(); }
  void back() {
    // Down and up are queued together, so the key must be recognised although it is no longer held
    // when the frame ends.
    tw->system<th::Input>().injectKeyDown(th::kBackKey);
    tw->system<th::Input>().injectKeyUp(th::kBackKey);
    tw.frames(1);
    tw.realSeconds(1.0);
  }
  /// Presses and releases over `button` inside one frame, as a quick mouse click arrives.
  void click(th::Button& button) {
    // Aims at the middle of the button's place on screen: a rect at x 100 with width 40 is clicked
    // at 120. Going through the pointer and not press() means that whatever covers the button
    // takes the click.
    const th::Rect r = button.gameObject().getComponent<th::RectBox>()->screenRect();
    const th::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    tw->system<th::Input>().injectPointerDown(1, at);
    tw->system<th::Input>().injectPointerUp(1, at);
    tw.frames(1);
  }

  th::testing::TestWorld tw;
  // Points into the loaded scene, so it has to be fetched again after a reload.
  game::MainMenu* menu = nullptr;
};

TEST_F(MenuFixture, OneFrameClicksOpenSettingsAndTheHomeScreenComesBackWhenItCloses) {
  ASSERT_TRUE(homeShown());
  click(*home()->settingBtn);
  auto* settings = tw->findObjectOfType<game::SettingPanel>(true);
  ASSERT_NE(settings, nullptr);
  // Checked after the single frame of the click, before any waiting.
  EXPECT_TRUE(settings->gameObject().activeSelf()) << "Settings opens the settings panel";
  tw.realSeconds(1.0);
  EXPECT_FALSE(menu->HomeBar->activeSelf()) << "no home button lies under the settings";
  click(*settings->closeBtn);
  tw.realSeconds(1.0);
  EXPECT_FALSE(settings->gameObject().activeSelf());
  EXPECT_TRUE(homeShown());
}

TEST_F(MenuFixture, WhatTheHostDrawsOverTheGameTakesItsClicksAndEscape) {
  auto& input = tw->system<th::Input>();
  input.setCapturedByOverlay(true);
  click(*home()->settingBtn);
  back();
  // The panel exists in the scene while closed, so the lookup includes inactive objects.
  auto* settings = tw->findObjectOfType<game::SettingPanel>(true);
  EXPECT_FALSE(settings->gameObject().activeSelf()) << "a click on the host's policy stays there";
  EXPECT_EQ(game::getPanel<game::ExitPanel>(*tw), nullptr) << "Escape closes the policy, not the game";
  input.setCapturedByOverlay(false);
  // The same click works once the capture ends, which shows that the capture had stopped it and
  // not a wrong position.
  click(*home()->settingBtn);
  EXPECT_TRUE(settings->gameObject().activeSelf());
}

TEST_F(MenuFixture, TheHomeScreenComesBackAfterSteeringAndTheStageSelect) {
  menu->OptionsToggle();
  tw.realSeconds(1.0);
  EXPECT_TRUE(menu->Options->activeSelf());
  EXPECT_FALSE(menu->HomeBar->activeSelf());
  // OptionsToggle flips the state, so this second call is the one that closes.
  menu->OptionsToggle();
  tw.realSeconds(1.0);
  EXPECT_TRUE(homeShown()) << "closing Steering brings the whole home screen back";
  menu->NewGame();
  tw.realSeconds(1.0);
  EXPECT_FALSE(menu->HomeBar->activeSelf()) << "the bottom bar is not drawn over the stage select";
  menu->NexStage(1);
  // One step forward from the first page; the label counts from one.
  EXPECT_EQ(menu->PageText->text, "2 / 4");
  menu->CloseStages();
  tw.realSeconds(1.0);
  EXPECT_TRUE(homeShown());
}

TEST_F(MenuFixture, EscapeClosesTheTopPanelThenTheOverlaysThenAsksToQuit) {
  game::showPanel<game::SignPanel>(*tw);
  tw.realSeconds(1.0);
  back();
  // A closed panel is no longer found at all, so null is the sign of closing here, not an inactive
  // object.
  EXPECT_EQ(game::getPanel<game::SignPanel>(*tw), nullptr) << "the sign-in calendar closes";
  menu->OptionsToggle();
  tw.realSeconds(1.0);
  back();
  EXPECT_FALSE(menu->Options->activeSelf()) << "Steering closes";
  EXPECT_TRUE(homeShown());
  menu->NewGame();
  // Sent right after opening, without a wait, so Escape must work on a stage select that has just
  // appeared.
  back();
  EXPECT_FALSE(menu->StageMain->activeSelf()) << "the stage select closes";
  // The key that closed the stage select must not also reach the quit request.
  EXPECT_EQ(game::getPanel<game::ExitPanel>(*tw), nullptr);
  back();
  // At this point the panel exists but may still be inactive, so this shows only that Escape asked
  // for it.
  EXPECT_NE(game::getPanel<game::ExitPanel>(*tw), nullptr) << "with nothing open, Escape asks to quit";
  // The quit dialog waits for the channel to say it is wanted; each reply answers one request.
  auto* exit = game::getPanel<game::ExitPanel>(*tw);
  // Requests made earlier may still await a reply, so replies are sent until the dialog shows, up
  // to 50 of them.
  for (int reply = 0; reply < 50 && !exit->gameObject().activeSelf(); ++reply)
    tw->find("ClientIdeMessage")->sendMessage("callChannel", std::string(R"({"showExit": true})"));
  ASSERT_TRUE(exit->gameObject().activeSelf());
  tw.realSeconds(1.0);
  back();
  EXPECT_EQ(game::getPanel<game::ExitPanel>(*tw), nullptr) << "and Escape again says no";
}

TEST_F(MenuFixture, TheCrossPromotionOpensAtEverySecondMenuStartOverTheHomeScreenAndEscapeClosesIt) {
  // Tests the whole chain, since the owner or its card may be absent, and the card counts as shown
  // only if its parents are active too.
  auto promotionShown = [&] {
    auto* promotion = tw->findObjectOfType<game::InAd>();
    return promotion && promotion->InAdOb && promotion->InAdOb->activeInHierarchy();
  };
  // Reloading replaces the scene's objects, so `menu` is fetched again; homeShown would otherwise
  // read the old one.
  auto startMenu = [&] {
    tw->system<th::SceneManager>().loadScene("Menu");
    tw.realSeconds(1.0);
    menu = tw->findObjectOfType<game::MainMenu>();
  };
  // The fixture's own load was start one; the two calls of startMenu below make starts two and
  // three.
  EXPECT_FALSE(promotionShown()) << "not at the first start";
  startMenu();
  ASSERT_TRUE(promotionShown());
  click(*tw->find("InAdCanvas/SafeArea/InAdOb/Dialog/Open")->getComponent<th::Button>());
  const auto opened = tw.host().callsTo("OpenURL");
  // Must be an ASSERT, because the next line reads the first call.
  ASSERT_EQ(opened.size(), 1u) << "the card lies over the home screen and takes the click";
  EXPECT_EQ(opened[0].args, std::vector<std::string>{tw->findObjectOfType<game::InAd>()->storeLink});
  back();
  EXPECT_FALSE(promotionShown());
  EXPECT_EQ(game::getPanel<game::ExitPanel>(*tw), nullptr) << "Escape closes the card, not the game";
  EXPECT_TRUE(homeShown());
  startMenu();
  EXPECT_FALSE(promotionShown()) << "not at the third start";
}

TEST_F(MenuFixture, PrivacyAsksTheHostForThePolicy) {
  click(*home()->privacyBtn);
  // Asks for at least one call, so further calls of the same name do not fail it.
  EXPECT_GE(tw.host().count("YinSiZhengCe"), 1);
}

TEST_F(MenuFixture, TheWheelsPrizeLabelsStandRoundTheWheel) {
  auto* turn = game::showPanel<game::TurnPanel>(*tw);
  ASSERT_NE(turn, nullptr);
  tw.realSeconds(1.0);
  // Screen rectangles are compared throughout, so the labels are measured where they are drawn,
  // with turning and scaling included.
  const th::Rect wheel = turn->turnTable->getComponent<th::RectBox>()->screenRect();
  const th::Vector2 centre{wheel.x + wheel.width / 2, wheel.y + wheel.height / 2};
  double previous = -1;
  for (int sector = 1; sector <= game::TurnPanel::kSectors; ++sector) {
    SCOPED_TRACE(sector);
    th::Transform* labelTransform = turn->turnTable->transform().find("Sector" + std::to_string(sector));
    ASSERT_NE(labelTransform, nullptr);
    const th::Rect r = labelTransform->gameObject().getComponent<th::RectBox>()->screenRect();
    // Offset of the label's middle from the wheel's. With dx passed first, atan2 gives 0 straight
    // up and grows towards the right: an offset of (1, 0) is 90 degrees.
    const double dx = r.x + r.width / 2 - centre.x, dy = r.y + r.height / 2 - centre.y;
    // The label must lie in a ring: on a wheel 500 wide, between 100 and 250 from the centre.
    EXPECT_GT(std::hypot(dx, dy), wheel.width * 0.2) << "off the hub";
    EXPECT_LT(std::hypot(dx, dy), wheel.width * 0.5) << "on the wheel";
    // Clockwise from the top, one sector step apart.
    double angle = std::atan2(dx, dy) * 180 / 3.14159265358979;
    // atan2 answers from -180 to 180, so a label on the left at -90 becomes 270. The margin of one
    // degree keeps a first label at -0.5 from turning into 359.5.
    if (angle < -1) angle += 360;
    // The first sector is expected at 0 and the third at two sector steps, within two degrees.
    EXPECT_NEAR(angle, game::TurnPanel::kSectorDegrees * (sector - 1), 2.0);
    EXPECT_GT(angle, previous);
    previous = angle;
  }
}

TEST(StageBackKey, EscapeOpensTheStageMenuAndClosesItAndThePausePanel) {
  th::testing::TestWorld tw;
  // Registers the full content, because this test loads a real stage and not the menu scene alone.
  registerContent(*tw);
  {
    th::World::CreationBatch batch(*tw);
    tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
    tw->createObject("BackKey").addComponent<game::BackKey>();
  }
  tw->system<th::SceneManager>().loadScene(game::scenes::kFirstLevel);
  // Gives the stage half a second's worth of frames to build before its engine is looked up.
  tw.frames(30);
  auto* engine = tw->findObjectOfType<game::GameEngine>();
  ASSERT_NE(engine, nullptr);
  // Steps frames and not game time, so the key is also read while the stage is stopped.
  auto back = [&] {
    tw->system<th::Input>().injectKeyDown(th::kBackKey);
    tw->system<th::Input>().injectKeyUp(th::kBackKey);
    tw.frames(2);
  };
  back();
  EXPECT_TRUE(engine->Menu->activeInHierarchy()) << "with nothing open, Escape opens the stage's menu";
  EXPECT_EQ(tw->time().timeScale, 0) << "and the stage waits under it";
  back();
  EXPECT_FALSE(engine->Menu->activeInHierarchy());
  EXPECT_EQ(tw->time().timeScale, 1);
  // Opened by direct call, so the Escape that follows meets the pause panel and not the stage's
  // menu.
  engine->PausedPanel();
  tw.frames(1);
  back();
  EXPECT_FALSE(engine->PauseObj->activeInHierarchy()) << "Escape closes the pause panel";
  EXPECT_EQ(tw->time().timeScale, 1);
}

TEST(PublisherPanels, TheReminderStopsGameTimeAndAHostCanMoveItToStageEdges) {
  th::testing::TestWorld tw;
  {
    th::World::CreationBatch batch(*tw);
    tw->dontDestroyOnLoad(tw->createObject("ClientIdeMessage").addComponent<game::ClientIdeMessage>().gameObject());
  }
  tw->system<th::SceneManager>().addScene("Start", buildStartScene);
  tw->system<th::SceneManager>().loadScene("Start");
  tw.frames(2);
  auto* manager = game::QV_PausePanelManager::instance(*tw);
  ASSERT_NE(manager, nullptr);
  manager->ShowTip();
  tw.frames(1);
  EXPECT_TRUE(manager->TipPanel->activeSelf());
  EXPECT_EQ(tw->time().timeScale, 0) << "the truck does not roll on under the reminder";
  manager->TipPanel->getComponentInChildren<th::Button>()->press();
  tw.frames(1);
  EXPECT_TRUE(manager->PausePanel->activeSelf()) << "the promotion follows";
  EXPECT_EQ(tw->time().timeScale, 0);
  EXPECT_EQ(manager->PausePanel->getComponentInChildren<th::Image>(true)->sprite, "Promo");
  // The promotion's button ignores presses until its lock has run out. The wait is in real time,
  // as game time is stopped here.
  tw.realSeconds(2.5);
  manager->PausePanel->getComponentInChildren<th::Button>()->press();
  tw.frames(1);
  EXPECT_EQ(tw->time().timeScale, 1) << "time runs again once both are gone";

  // Channel value 0 switches the reminder from its timer to stage edges.
  manager->FollowChannel(0);
  EXPECT_TRUE(manager->atStageEdgesOnly());
  // Three times the delay would be ample for a timed reminder to appear, so its absence shows that
  // the timer is off.
  tw.gameSeconds(manager->TipDelay * 3.0);
  EXPECT_FALSE(manager->TipPanel->activeSelf()) << "no reminder mid-drive";
  // Raises the event directly, standing in for a stage that begins or ends.
  tw->events().raise(game::AdShow::kStageEdgeEvent);
  tw.frames(1);
  EXPECT_TRUE(manager->TipPanel->activeSelf()) << "one as the stage starts";
}

}  // namespace
}  // namespace content::ui
