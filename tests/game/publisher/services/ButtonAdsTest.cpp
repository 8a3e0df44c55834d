/*
 * Checks which host methods are called when buttons, toggles and single controls are used, and how
 * an ad list is read from JSON. The fixture registers a small scene, puts the managers in the
 * world, loads the scene and then clears the recorded calls. Tests built on it replace the
 * manager's list or keep the loaded one, trigger a click by name or by pressing a real control,
 * and compare the calls the recording host has noted. The parsing test works on text and a log
 * alone, without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "game/publisher/QVADManager.h"
#include "game/publisher/services/ClickAD.h"
#include "game/publisher/services/ShowADManager.h"
#include "tests/game/publisher/services/PublisherFixture.h"

namespace game {
namespace {

// Keeps just the method names, in call order, so a comparison checks which calls were made and
// their sequence but not their arguments.
std::vector<std::string> methods(const th::RecordingHost& host) {
  std::vector<std::string> names;
  for (const auto& c : host.calls()) names.push_back(c.method);
  return names;
}

// Each load runs the scene's builder again and so makes new controls. The counts expected later
// rest on its exact content: two buttons, one of them inactive, and one toggle.
class ButtonAdsTest : public testing::PublisherFixture {
protected:
  ButtonAdsTest() {
    auto& scenes = w->system<th::SceneManager>();
    scenes.addScene("Buttons", [](th::World& world) {
      world.createObject("PauseBtn").addComponent<th::Button>();
      th::GameObject& hidden = world.createObject("settingBtn");
      hidden.addComponent<th::Button>();
      hidden.setActive(false);
      world.createObject("MusicToggle").addComponent<th::Toggle>();
    });
    th::GameObject& ads = w->createObject("QV_ADManager");
    ads.addComponent<QVADManager>();
    manager = &ads.addComponent<ShowADManager>();
    scenes.loadScene(0);
    // The load and the hooking of the controls need frames to take effect; a test that looked
    // earlier could find empty lists.
    w.frames(2);
    // Drops the calls made during start-up, so counts in the tests begin at zero.
    host->clearCalls();
  }
  ShowADManager* manager = nullptr;
};

// Runs on the list the manager loaded by itself, so it guards the data as well as the lookup:
// adding PauseBtn to a list that requests an ad would fail here.
TEST_F(ButtonAdsTest, ShippedAssetAsksForAdsOnlyWhereAStageStartsOrEnds) {
  // An assertion that stops the test, because the next lines dereference the optional list.
  ASSERT_TRUE(manager->_ADList);
  EXPECT_FALSE(manager->_ADList->buttons.rewarded.empty());
  EXPECT_FALSE(manager->_ADList->buttons.gameStart.empty());
  // The driving controls, the shops and every close button stay quiet.
  for (const char* name :
       {"GasPedal", "BrakePedal", "HookBtn", "CameraBtn", "PauseBtn", "ShopBtn", "closeBtn", "homeBtn"}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so a stray call is charged to the name that caused it.
    host->clearCalls();
    ShowADManager::ClickEvent(*w, name);
    EXPECT_TRUE(methods(*host).empty());
  }
  host->clearCalls();
  ShowADManager::ClickEvent(*w, "NextBtn");
  EXPECT_EQ(methods(*host), std::vector<std::string>{"ShowADOnStart"});
}

// Two names are listed twice on purpose. "Both" is in bothVendors and pause but never yields
// ShowADOnPause, so bothVendors is consulted first. "Video" is in rewarded and gameplay and yields
// no call, although gameplay alone gives ShowADOnPlay for "Pedal"; a match in rewarded therefore
// ends the lookup silently.
TEST_F(ButtonAdsTest, FirstListHoldingTheNameDecides) {
  ADList list;
  list.buttons.bothVendors = {"Both"};
  list.buttons.pause = {"Both", "Pause"};
  list.buttons.rewarded = {"Video"};
  list.buttons.gameplay = {"Video", "Pedal"};
  list.buttons.back = {"Back"};
  manager->_ADList = list;
  struct Case {
    const char* name;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"Both", {"ShowOPPO", "ShowVIVO"}},
      {"Video", {}},
      {"Pedal", {"ShowADOnPlay"}},
      {"Pause", {"ShowADOnPause"}},
      {"Back", {"ShowADOnBack"}},
      {"Unlisted", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host->clearCalls();
    ShowADManager::ClickEvent(*w, c.name);
    EXPECT_EQ(methods(*host), c.calls);
  }
}

// The total of three is one call from the pause button's press plus two from the toggle's changes
// of state.
TEST_F(ButtonAdsTest, ListenersReachEveryButtonAndToggleAndKeepTheGamesOwn) {
  ADList list;
  list.buttons.pause = {"PauseBtn", "MusicToggle"};
  list.buttons.settings = {"settingBtn"};
  manager->_ADList = list;
  ASSERT_EQ(manager->_allButton.size(), 2u) << "inactive buttons are hooked too";
  ASSERT_EQ(manager->_allToggle.size(), 1u);

  auto* pause = w->find("PauseBtn")->getComponent<th::Button>();
  int own = 0;
  // Added after the manager has hooked the button; one press must run both listeners.
  pause->onClick.addListener([&] { ++own; });
  pause->press();
  EXPECT_EQ(own, 1);
  EXPECT_EQ(host->count("ShowADOnPause"), 1);

  auto* toggle = w->find("MusicToggle")->getComponent<th::Toggle>();
  toggle->setIsOn(false);
  toggle->setIsOn(true);
  EXPECT_EQ(host->count("ShowADOnPause"), 3) << "off and on each look the name up";
}

// A second report of a scene already recorded must not hook its controls again, or one press would
// request an ad twice.
TEST_F(ButtonAdsTest, SceneReportForTheRecordedSceneAddsNoListeners) {
  auto* pause = w->find("PauseBtn")->getComponent<th::Button>();
  const auto before = pause->onClick.listenerCount();
  manager->isNewScene();
  EXPECT_EQ(pause->onClick.listenerCount(), before);
  w->system<th::SceneManager>().loadScene(0);
  w.frames(1);
  // Looked up again by name because the load built new objects; the pointer taken before it is no
  // longer used.
  EXPECT_EQ(w->find("PauseBtn")->getComponent<th::Button>()->onClick.listenerCount(), 1u)
      << "a new load of the scene is hooked once";
}

TEST_F(ButtonAdsTest, SecondManagerRemovesItself) {
  th::GameObject& extra = w->createObject("QV_ADManager");
  extra.addComponent<ShowADManager>();
  // Gives the second component its frame to notice the first and go; the lookup must still return
  // the first manager.
  w.frames(1);
  EXPECT_EQ(ShowADManager::ShowADOnAnyWhereInstance(*w), manager);
  EXPECT_EQ(w->findObjectsOfType<ShowADManager>().size(), 1u);
}

// An empty object is a valid list with defaults, while a string in place of a list of names or a
// cut-off text rejects the whole input. The log count of 2 matches those two rejections, so "{}"
// adds no such line.
TEST(ADListParseTest, DefaultsAndBadInput) {
  th::Log log;
  // Keeps the expected errors out of the test output; the log still records them for the count
  // below.
  log.setSink([](const th::LogLine&) {});
  EXPECT_EQ(BtnList{}.oppo.size(), static_cast<std::size_t>(BtnList::kStartingEntries));
  const auto empty = parseADList("{}", log);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->printButtonNames);
  EXPECT_FALSE(parseADList(R"({"按钮列表":{"OPPO广告的按钮":"x"}})", log));
  EXPECT_FALSE(parseADList("[1,", log));
  EXPECT_EQ(log.count("no button requests ads"), 2);
}

// A ClickAD control calls the host method that matches its kind, without arguments. When the host
// lacks the method, ClickAD neither throws nor logs, while OV_ClickAD logs the missing name.
TEST_F(ButtonAdsTest, SingleControlsAskForTheirOwnAdsAndOnlyTheGuardedOneLogsAMissingMethod) {
  struct Case {
    ADClass kind;
    const char* method;
  };
  auto& control = w->createObject("Control").addComponent<ClickAD>();
  for (Case c : {Case{ADClass::ShowTestTable, "ShowTestTable"}, Case{ADClass::ShowOV, "ShowOV"},
                 Case{ADClass::ShowADOnPlay, "ShowADOnPlay"}}) {
    host->clearCalls();
    control._adtype = c.kind;
    control.onPointerDown({});
    // Stops the test on a wrong count, since the next lines index the first call.
    ASSERT_EQ(host->calls().size(), 1u) << c.method;
    EXPECT_EQ(host->calls()[0].method, c.method);
    EXPECT_TRUE(host->calls()[0].args.empty()) << c.method;
  }
  host->lackMethod("ShowADOnPlay");
  EXPECT_NO_THROW(control.onPointerDown({}));
  EXPECT_FALSE(w->log().contains("ShowADOnPlay")) << "the control's failure is silent";
  host->lackMethod("ShowOPPO");
  OV_ClickAD::ShowAD(*w, "ShowOPPO");
  EXPECT_TRUE(w->log().contains("接口：ShowOPPO没有实现。"));
}

TEST_F(ButtonAdsTest, ContinueCardHidesItsElementWhenShownAndItsClickIsTheInGamePlacement) {
  auto& card = w->createObject("Finish");
  // Switched off before the component is added, so that JIXUYOUXI is set by the time the card is
  // first shown and the component hides its element.
  card.setActive(false);
  auto& finish = card.addComponent<ShowADOnFinish>();
  finish.JIXUYOUXI = w->createObject("Continue", &card.transform());
  card.setActive(true);
  EXPECT_FALSE(finish.JIXUYOUXI->activeSelf());
  // Turned back on by hand, so the second showing has something to hide.
  finish.JIXUYOUXI->setActive(true);
  card.setActive(false);
  card.setActive(true);
  EXPECT_FALSE(finish.JIXUYOUXI->activeSelf()) << "each time it is shown";
  host->clearCalls();
  finish.Onclick();
  ASSERT_EQ(host->calls().size(), 1u);
  EXPECT_EQ(host->calls()[0], (th::HostCall{"ADShowNative", {"108"}}));
}

}  // namespace
}  // namespace game
