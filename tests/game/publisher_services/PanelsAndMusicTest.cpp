/*
 * Checks the timed health reminder, the pause panel, the loading panel and the background music
 * with its settings widget. The tests drive two clocks separately: game time, which stops when the
 * time scale is 0, and real time, which goes on. Each test builds the objects by hand, wires the
 * public fields, and runs a frame so that the components start before anything is checked. The
 * music tests share one wired player and widget, and follow a change from the widget to the audio
 * source and the preferences.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/services/FirstScene.h"
#include "game/publisher/services/PausePanels.h"
#include "tests/game/publisher_services/PublisherFixture.h"

namespace game {
namespace {

using PanelsTest = testing::PublisherFixture;

th::GameObject& panelWithButton(th::World& world, const char* name) {
  th::GameObject& panel = world.createObject(name);
  world.createObject("Button", &panel.transform()).addComponent<th::Button>();
  return panel;
}

TEST_F(PanelsTest, ReminderAtFortyFiveSecondsThenEveryThirty) {
  th::GameObject& tip = panelWithButton(*w, "TipPanel");
  auto& manager = w->createObject("QV_PausePanelManager").addComponent<QV_PausePanelManager>();
  manager.TipPanel = tip;
  manager.TipPanelText = w->createObject("Text", &tip.transform()).addComponent<th::Text>();
  // The panel is created active; the manager's first frame has to hide it.
  w.frames(1);
  EXPECT_FALSE(tip.activeSelf());
  w.gameSeconds(44.9);
  EXPECT_FALSE(tip.activeSelf());
  // 44.9 + 0.2 = 45.1 s, just past the first reminder.
  w.gameSeconds(0.2);
  ASSERT_TRUE(tip.activeSelf());
  EXPECT_EQ(manager.TipPanelText->text, manager.healthTip);
  tip.setActive(false);
  // 45.1 + 29.8 = 74.9 s is still short of 45 + 30 = 75 s, and the next 0.2 s passes it. The panel
  // was closed by hand above, so seeing it again means a new reminder.
  w.gameSeconds(29.8);
  EXPECT_FALSE(tip.activeSelf());
  w.gameSeconds(0.2);
  EXPECT_TRUE(tip.activeSelf());
}

TEST_F(PanelsTest, PausePanelStopsGameTimeAndLocksItsButtonForTwoRealSeconds) {
  th::GameObject& panel = panelWithButton(*w, "PausePanel");
  // Switched off before the controller is added, so the pause starts with the activation below and
  // not during the first frame.
  panel.setActive(false);
  panel.addComponent<QV_PausePanelController>();
  // The panel is inactive at this point, so the search has to include inactive objects.
  auto* button = panel.getComponentInChildren<th::Button>(true);
  w.frames(1);
  panel.setActive(true);
  const double gameTime = w->time().time;
  // Game time stands still while the panel is open, so the button lock has to count real time:
  // still locked at 1.9 s, free at 2.1 s.
  w.realSeconds(1.9);
  EXPECT_EQ(w->time().time, gameTime);
  EXPECT_FALSE(button->press());
  w.realSeconds(0.2);
  EXPECT_TRUE(button->press());
  panel.setActive(false);
  EXPECT_EQ(w->time().timeScale, 1.0f);
}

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
  // The marker is created by the Launch scene's builder, so finding it means that scene has been
  // loaded.
  while (!w->find("LaunchMarker")) {
    w.frames(1, kStep);
    ++framesUntilLoaded;
  }
  EXPECT_LE(framesUntilLoaded * kStep, 0.6f);
  w.frames(1, kStep);
  EXPECT_EQ(w->time().timeScale, 0.0f);
  EXPECT_TRUE(controller.LoadingPanel->activeSelf());
  // One frame of 0.1 s and these 1.2 s make 1.3 s since the marker appeared, and the panel is
  // still up. After another 0.5 s, at 1.8 s, it has given way to the pause panel. The time scale
  // is 0 meanwhile, so the wait must run on real time.
  w.realSeconds(1.2, kStep);
  EXPECT_TRUE(controller.LoadingPanel->activeSelf());
  w.realSeconds(0.5, kStep);
  EXPECT_FALSE(controller.LoadingPanel->activeSelf());
  EXPECT_EQ(w->time().timeScale, 1.0f);
  EXPECT_TRUE(controller.PausePanel->activeSelf());
  EXPECT_EQ(controller._infoText->text, "进入游戏");
}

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
    // The first frame comes after the wiring, because the components read these fields when they
    // start.
    w.frames(1);
  }
  QV_BgmManager* bgm = nullptr;
  QV_MusicSetting* setting = nullptr;
};

TEST_F(MusicTest, FreshStorePlaysAtSixTenths) {
  EXPECT_TRUE(bgm->_aud->isPlaying());
  EXPECT_TRUE(bgm->_aud->ignoreListenerPause());
  EXPECT_FLOAT_EQ(bgm->_aud->volume(), 0.6f);
  EXPECT_EQ(setting->_volumeValue->text, "音量：6");
  EXPECT_TRUE(setting->_BGMController->isOn());
}

TEST_F(MusicTest, OffThenOnResumesTheTrack) {
  // Lets the track move off 0; otherwise a resume and a restart would look the same.
  w.realSeconds(0.05);
  setting->_BGMController->setIsOn(false);
  EXPECT_FALSE(bgm->_aud->isPlaying());
  // The default of 1 differs from the expected 0, so a key that was never written fails the check.
  EXPECT_EQ(w->system<th::Prefs>().getInt("BGM_TYPE", 1), 0);
  const float at = bgm->_aud->time();
  EXPECT_GT(at, 0.0f);
  w.frames(3);
  setting->_BGMController->setIsOn(true);
  EXPECT_TRUE(bgm->_aud->isPlaying());
  EXPECT_FLOAT_EQ(bgm->_aud->time(), at);
  // The slider counts in tenths: 3 gives a volume of 0.3, while 3 itself is stored.
  setting->_volumeSlider->setValue(3);
  EXPECT_FLOAT_EQ(bgm->_aud->volume(), 0.3f);
  EXPECT_EQ(w->system<th::Prefs>().getInt("BGM_VOLUME_TYPE", 0), 3);
}

}  // namespace
}  // namespace game
