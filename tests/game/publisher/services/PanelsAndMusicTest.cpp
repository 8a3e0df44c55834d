/*
 * Checks the timed reminder and pause panels, the loading screen and the background music with its
 * settings widget. Two clocks matter throughout: gameSeconds advances time that a zero time scale
 * stops, while realSeconds goes on regardless, and the tests step to just before and just after a
 * deadline to pin it down. References are assigned before the first frame, since the components
 * start working in it. Music choices pass through the stored preferences, which are read back to
 * confirm them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/services/QV_BgmManager.h"
#include "game/publisher/services/QV_CanvasController.h"
#include "game/publisher/services/QV_MusicSetting.h"
#include "game/publisher/services/QV_PausePanelController.h"
#include "game/publisher/services/QV_PausePanelManager.h"
#include "game/publisher/services/TipTimer.h"
#include "tests/game/publisher/services/PublisherFixture.h"

namespace game {
namespace {

using PanelsTest = testing::PublisherFixture;

// The button is a child of the panel, where a search through the panel's children finds it. The
// panel is returned active, so a test that needs it hidden must hide it or let a manager do so.
th::GameObject& panelWithButton(th::World& world, const char* name) {
  th::GameObject& panel = world.createObject(name);
  world.createObject("Button", &panel.transform()).addComponent<th::Button>();
  return panel;
}

// The steps bracket both deadlines: hidden at 44.9 seconds and shown at 45.1, then, after being
// closed, hidden at 74.9 and shown again at 75.1.
TEST_F(PanelsTest, ReminderAtFortyFiveSecondsThenEveryThirty) {
  th::GameObject& tip = panelWithButton(*w, "TipPanel");
  auto& manager = w->createObject("QV_PausePanelManager").addComponent<QV_PausePanelManager>();
  manager.TipPanel = tip;
  manager.TipPanelText = w->createObject("Text", &tip.transform()).addComponent<th::Text>();
  w.frames(1);
  // The panel was created active, so this shows that the manager hides it at start.
  EXPECT_FALSE(tip.activeSelf());
  w.gameSeconds(44.9);
  EXPECT_FALSE(tip.activeSelf());
  w.gameSeconds(0.2);
  ASSERT_TRUE(tip.activeSelf());
  EXPECT_EQ(manager.TipPanelText->text, manager.healthTip);
  tip.setActive(false);
  w.gameSeconds(29.8);
  EXPECT_FALSE(tip.activeSelf());
  w.gameSeconds(0.2);
  EXPECT_TRUE(tip.activeSelf());
}

// Showing the panel sets game time still, so the two-second lock on its button has to count real
// time; counted in game time it would never end. At 1.9 seconds a press is refused and at 2.1 it
// is accepted. Hiding the panel brings the time scale back to 1.
TEST_F(PanelsTest, PausePanelStopsGameTimeAndLocksItsButtonForTwoRealSeconds) {
  th::GameObject& panel = panelWithButton(*w, "PausePanel");
  panel.setActive(false);
  panel.addComponent<QV_PausePanelController>();
  // The argument includes inactive objects, needed because the panel is off at this point.
  auto* button = panel.getComponentInChildren<th::Button>(true);
  w.frames(1);
  panel.setActive(true);
  const double gameTime = w->time().time;
  w.realSeconds(1.9);
  EXPECT_EQ(w->time().time, gameTime);
  EXPECT_FALSE(button->press());
  w.realSeconds(0.2);
  EXPECT_TRUE(button->press());
  panel.setActive(false);
  EXPECT_EQ(w->time().timeScale, 1.0f);
}

// The new scene is in place within 0.6 seconds, but the loading panel must stay for a minimum
// time. Meanwhile the time scale is 0, so the remaining wait runs on real time: the panel is still
// up after a further 1.2 seconds and gone 0.5 later. Then the scale returns to 1 and the pause
// panel opens with its entry text.
TEST_F(PanelsTest, ShortLoadKeepsTheLoadingPanelWithGameTimeStopped) {
  auto& scenes = w->system<th::SceneManager>();
  scenes.addScene("Start", [](th::World&) {});
  scenes.addScene("Launch", [](th::World& world) { world.createObject("LaunchMarker"); });
  th::GameObject& canvas = w->createObject("QV_Canvas");
  auto& controller = canvas.addComponent<QV_CanvasController>();
  controller.LoadingPanel = w->createObject("Loading", &canvas.transform());
  controller.PausePanel = w->createObject("Pause", &canvas.transform());
  controller._infoText = w->createObject("Info", &canvas.transform()).addComponent<th::Text>();
  constexpr float kStep = 0.1f;
  w.frames(1, kStep);
  controller.StartGame();
  int framesUntilLoaded = 0;
  // The marker is made by the second scene's builder, so finding it means that the load has
  // happened.
  while (!w->find("LaunchMarker")) {
    w.frames(1, kStep);
    ++framesUntilLoaded;
  }
  EXPECT_LE(framesUntilLoaded * kStep, 0.6f);
  w.frames(1, kStep);
  EXPECT_EQ(w->time().timeScale, 0.0f);
  EXPECT_TRUE(controller.LoadingPanel->activeSelf());
  w.realSeconds(1.2, kStep);
  EXPECT_TRUE(controller.LoadingPanel->activeSelf());
  w.realSeconds(0.5, kStep);
  EXPECT_FALSE(controller.LoadingPanel->activeSelf());
  EXPECT_EQ(w->time().timeScale, 1.0f);
  EXPECT_TRUE(controller.PausePanel->activeSelf());
  EXPECT_EQ(controller._infoText->text, "进入游戏");
}

// Puts the player and its settings widget in one world and starts both in the same frame, with the
// track and the widget's parts already assigned. The store is empty, so the defaults apply.
class MusicTest : public testing::PublisherFixture {
protected:
  MusicTest() {
    th::GameObject& bgmObject = w->createObject("QV_BGM Manager");
    bgmObject.addComponent<th::AudioSource>();
    bgm = &bgmObject.addComponent<QV_BgmManager>();
    bgm->_backGroundMusic = "Sounds/Button";
    th::GameObject& widget = w->createObject("MusicSetting");
    setting = &widget.addComponent<QV_MusicSetting>();
    setting->_BGMController = w->createObject("Toggle", &widget.transform()).addComponent<th::Toggle>();
    setting->_volumeSlider = w->createObject("Slider", &widget.transform()).addComponent<th::Slider>();
    setting->_volumeValue = w->createObject("Value", &widget.transform()).addComponent<th::Text>();
    w.frames(1);
  }
  QV_BgmManager* bgm = nullptr;
  QV_MusicSetting* setting = nullptr;
};

// With nothing stored, the slider's default is 6, and a tenth of that is the volume.
TEST_F(MusicTest, FreshStorePlaysAtSixTenths) {
  EXPECT_TRUE(bgm->_aud->isPlaying());
  EXPECT_TRUE(bgm->_aud->ignoreListenerPause());
  EXPECT_FLOAT_EQ(bgm->_aud->volume(), 0.6f);
  EXPECT_EQ(setting->_volumeValue->text, "音量：6");
  EXPECT_TRUE(setting->_BGMController->isOn());
}

TEST_F(MusicTest, OffThenOnResumesTheTrack) {
  // Lets the track advance a little, so that resuming at the old position can be told from
  // starting again at zero.
  w.realSeconds(0.05);
  setting->_BGMController->setIsOn(false);
  EXPECT_FALSE(bgm->_aud->isPlaying());
  EXPECT_EQ(w->system<th::Prefs>().getInt("BGM_TYPE", 1), 0);
  const float at = bgm->_aud->time();
  EXPECT_GT(at, 0.0f);
  // Frames pass while the music is off; the position must not move in them.
  w.frames(3);
  setting->_BGMController->setIsOn(true);
  EXPECT_TRUE(bgm->_aud->isPlaying());
  EXPECT_FLOAT_EQ(bgm->_aud->time(), at);
  setting->_volumeSlider->setValue(3);
  EXPECT_FLOAT_EQ(bgm->_aud->volume(), 0.3f);
  EXPECT_EQ(w->system<th::Prefs>().getInt("BGM_VOLUME_TYPE", 0), 3);
  setting->_BGMController->setIsOn(false);
  const th::PrefStore reread(w.dataDir / "prefs", w->log());
  // The second store reads the files in the same folder while the world is still running, so the
  // values cannot depend on a save at exit. The fallback values differ from the expected ones, so
  // a missing key would fail too.
  EXPECT_EQ(reread.getInt("BGM_VOLUME_TYPE", 0), 3) << "the player's settings are on disk at once";
  EXPECT_EQ(reread.getInt("BGM_TYPE", 1), 0);
}

// Without the widget, the player reads the stored volume itself. A stored 3 gives 0.3, and 0 is a
// valid choice that plays silently. A stored 40 is out of range: it falls back to 0.6 and the log
// names the key, whereas having nothing stored gives 0.6 without a report.
TEST(MusicWithoutWidget, PlaysAtTheStoredVolumeAndReportsABadOne) {
  struct Case {
    std::optional<int> stored;
    float volume;
    bool reported;
  };
  for (Case c : {Case{std::nullopt, 0.6f, false}, Case{3, 0.3f, false}, Case{0, 0.0f, false}, Case{40, 0.6f, true}}) {
    // A new world for each case, so a stored value cannot reach the next one.
    th::testing::TestWorld pw;
    if (c.stored) pw->system<th::Prefs>().setInt(QV_BgmManager::BGM_VOLUME_TYPE, *c.stored);
    th::GameObject& bgmObject = pw->createObject("QV_BGM Manager");
    bgmObject.addComponent<th::AudioSource>();
    auto& bgm = bgmObject.addComponent<QV_BgmManager>();
    bgm._backGroundMusic = "Sounds/Button";
    pw.frames(1);
    const std::string label = c.stored ? std::to_string(*c.stored) : "nothing";
    EXPECT_TRUE(bgm._aud->isPlaying()) << label;
    EXPECT_FLOAT_EQ(bgm._aud->volume(), c.volume) << label;
    EXPECT_EQ(pw->log().contains("BGM_VOLUME_TYPE"), c.reported) << label;
  }
}

/// Answers "Confirm" by name and remembers the value.
class Confirmable : public th::Behaviour<Confirmable> {
public:
  // Returning false marks other messages as not handled by this component.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override {
    if (name != "Confirm") return false;
    received = arg.text();
    return true;
  }
  std::string received;
};

// Follows a tip that carries a callback. The target's name gets a suffix while the callback waits,
// and later tips do not replace the text. Pressing the tip's button hides it, opens the pause
// panel and calls OPPO and VIVO once each. Pressing the pause button closes that panel, and the
// value is delivered after a short wait in game time, not at once. At the end the target has its
// old name back.
TEST_F(PanelsTest, TipWithCallbackDeliversThroughBothPanelsAndGivesTheNameBack) {
  th::GameObject& tip = panelWithButton(*w, "TipPanel");
  th::GameObject& pause = panelWithButton(*w, "PausePanel");
  auto& manager = w->createObject("QV_PausePanelManager").addComponent<QV_PausePanelManager>();
  manager.TipPanel = tip;
  manager.PausePanel = pause;
  manager.TipPanelText = w->createObject("Text", &tip.transform()).addComponent<th::Text>();
  th::GameObject& target = w->createObject("Shop");
  auto& confirmable = target.addComponent<Confirmable>();
  w.frames(1);

  manager.ShowTip(target, "Confirm", "42", "买吗？");
  EXPECT_EQ(target.name(), "Shop_XMQV");
  EXPECT_TRUE(tip.activeSelf());
  manager.ShowTip("another tip");
  manager.ShowTip();
  EXPECT_EQ(manager.TipPanelText->text, "买吗？");

  ASSERT_TRUE(tip.getComponentInChildren<th::Button>()->press());
  EXPECT_FALSE(tip.activeSelf());
  EXPECT_TRUE(pause.activeSelf());
  EXPECT_EQ(host->count("OPPO"), 1);
  EXPECT_EQ(host->count("VIVO"), 1);
  ASSERT_TRUE(pause.getComponentInChildren<th::Button>()->press());
  EXPECT_FALSE(pause.activeSelf());
  // Still empty right after the press; 0.15 game seconds later the value has arrived.
  EXPECT_EQ(confirmable.received, "");
  w.gameSeconds(0.15);
  EXPECT_EQ(confirmable.received, "42");
  EXPECT_EQ(target.name(), "Shop");
  EXPECT_FALSE(manager.callbackWaiting());
}

// The target disappears before the callback is delivered. The record must be cleared all the same,
// because a waiting callback keeps later tips from setting their text.
TEST_F(PanelsTest, CallBackWithTheMarkedObjectGoneStillClearsTheRecord) {
  auto& manager = w->createObject("QV_PausePanelManager").addComponent<QV_PausePanelManager>();
  th::GameObject& target = w->createObject("Gone");
  manager.ShowTip(target, "Confirm", "1", "tip");
  w->destroy(target);
  w.frames(1);
  manager.CallBack();
  EXPECT_FALSE(manager.callbackWaiting());
}

// Only the confirm button is assigned here; the component finds its TipPanel itself. The label
// sits below the button and shows the countdown.
class TipTimerTest : public testing::PublisherFixture {
protected:
  TipTimerTest() {
    th::GameObject& root = w->createObject("TipTimer");
    th::GameObject& panel = w->createObject("TipPanel", &root.transform());
    timer = &root.addComponent<TipTimer>();
    timer->Confirm_btn = w->createObject("Confirm", &panel.transform()).addComponent<th::Button>();
    label = &w->createObject("Text", &timer->Confirm_btn->transform()).addComponent<th::Text>();
    w.frames(1);
  }
  TipTimer* timer = nullptr;
  th::Text* label = nullptr;
};

// The panel opens after a minute of game time and counts down from 3 with its button locked. Five
// real seconds at time scale 0 leave the label at 3, so the countdown follows game time; one game
// second gives 2, and two more give the confirm text and unlock the button.
TEST_F(TipTimerTest, CountsDownOnGameTimeThenHandsOverToTheCanvasPausePanel) {
  EXPECT_FALSE(timer->TipPanel->activeSelf());
  w.gameSeconds(60.05);
  ASSERT_TRUE(timer->TipPanel->activeSelf());
  EXPECT_EQ(label->text, "3");
  EXPECT_FALSE(timer->Confirm_btn->press());
  w->time().timeScale = 0;
  w.realSeconds(5);
  EXPECT_EQ(label->text, "3");
  w->time().timeScale = 1;
  w.gameSeconds(1);
  EXPECT_EQ(label->text, "2");
  w.gameSeconds(2);
  EXPECT_EQ(label->text, "确认");

  // Without the first-scene canvas the hand-over fails and the panel stays.
  ASSERT_TRUE(timer->Confirm_btn->press());
  // The press itself is accepted, but with no canvas to take over, the tip stays open so that the
  // player can press again.
  EXPECT_TRUE(timer->TipPanel->activeSelf());
  EXPECT_TRUE(w->log().contains("no first-scene canvas"));

  th::GameObject& canvas = w->createObject("QV_Canvas");
  auto& controller = canvas.addComponent<QV_CanvasController>();
  controller.PausePanel = w->createObject("Pause", &canvas.transform());
  controller._infoText = w->createObject("Info", &canvas.transform()).addComponent<th::Text>();
  w.frames(1);
  ASSERT_TRUE(timer->Confirm_btn->press());
  EXPECT_FALSE(timer->TipPanel->activeSelf());
  EXPECT_TRUE(controller.PausePanel->activeSelf());
  EXPECT_EQ(controller._infoText->text, "继续游戏");
  // The timer starts over after the hand-over, and 48 more game seconds are enough to bring the
  // tip back.
  w.gameSeconds(48);
  EXPECT_TRUE(timer->TipPanel->activeSelf());
}

}  // namespace
}  // namespace game
