/*
 * Builds the settings dialog by hand from stored switch values and checks what it shows, stores
 * and reports. Values go from the prefs and the sound player into toggles, sliders and off marks
 * on opening, and from the toggles back to both when the player changes one. The support address
 * depends on a reply from the host's channel and on the shell's language. The prefs must therefore
 * be written before the dialog starts, and the replies sent after it has.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/common/PrefKeys.h"
#include "game/shell/BKMusic.h"
#include "game/shell/MainPanel.h"
#include "game/shell/SettingPanel.h"
#include "game/story/LanguageManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellFixture;
namespace keys = game::keys;

/// The settings dialog as the menu scene holds it, opened from stored switch values.
class Settings : public ShellFixture {
protected:
  game::SettingPanel& open(int music, int sound) {
    // Written before the panel is created, because it reads its switches from the store when it
    // starts.
    prefs().setInt(keys::kMusicVolume, music);
    prefs().setInt(keys::kSoundVolume, sound);
    // The batch lasts until this method returns and so spans the whole dialog. The component is
    // added before its fields are filled, and it needs them all when it starts.
    th::World::CreationBatch batch(*world);
    auto& root = world->createObject("SettingPanel");
    auto& panel = root.addComponent<game::SettingPanel>();
    // Every part hangs under the root, so destroying the panel's object takes the parts with it.
    const auto part = [&](const char* name) -> th::GameObject& { return world->createObject(name, &root.transform()); };
    panel.closeBtn = part("closeBtn").addComponent<th::Button>();
    panel.musicSlider = part("musicSlider").addComponent<th::Slider>();
    panel.soundSlider = part("soundSlider").addComponent<th::Slider>();
    panel.email = part("email").addComponent<th::Text>();
    panel.musicToggle = part("musicToggle").addComponent<th::Toggle>();
    panel.soundToggle = part("soundToggle").addComponent<th::Toggle>();
    panel.MusicOff = part("MusicOff");
    panel.SoundOff = part("SoundOff");
    return panel;
  }
  /// Both channel requests (the inset's and the mail line's) get `reply`.
  void answerChannel(const std::string& reply) {
    for (int request = 0; request < 2; ++request) world.host().sendReply(shelltest::kReceiver, "callChannel", reply);
    // The replies are given a frame to reach the panel before a test looks at the mail line.
    world.frames(1);
  }
  int commonMoments() { return calls("ADShowNative", "101"); }
};

TEST_F(Settings, OpeningReportsOneMomentAndShowsTheVolumesStoredSwitchesAddNoneAndAPlayersChangeOne) {
  // A volume other than 1 shows that the music slider follows the player's actual volume, while
  // the sound slider keeps its 1.
  game::BKMusic::Instance(*world).ChangeMusicValue(0.5f);
  game::SettingPanel& panel = open(1, 0);
  world.frames(1);
  EXPECT_TRUE(panel.musicToggle->isOn());
  EXPECT_FALSE(panel.soundToggle->isOn());
  // The off marks are the reverse of the switches: music stored as 1 hides its mark, sound stored
  // as 0 shows it.
  EXPECT_FALSE(panel.MusicOff->activeSelf());
  EXPECT_TRUE(panel.SoundOff->activeSelf());
  EXPECT_FLOAT_EQ(panel.musicSlider->value(), 0.5f);
  EXPECT_FLOAT_EQ(panel.soundSlider->value(), 1.0f);
  world.realSeconds(0.5);
  EXPECT_FLOAT_EQ(panel.panelCanvasGroup->alpha(), 1.0f) << "the pop-in has shown it";
  EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 1.0f) << "the pop-in has shown it";
  EXPECT_EQ(commonMoments(), 1) << "the opening's moment only: setting the switches from the store is not the player's";
  EXPECT_EQ(prefs().getInt(keys::kFirstSettingPanel), 1);

  auto& sounds = game::BKMusic::Instance(*world);
  // Kept from before the switch, to show that turning it off leaves the music volume alone.
  const float music = sounds.MusicValue();
  panel.musicToggle->setIsOn(false);
  EXPECT_EQ(commonMoments(), 2);
  EXPECT_EQ(prefs().getInt(keys::kMusicVolume), 0);
  EXPECT_TRUE(panel.MusicOff->activeSelf());
  EXPECT_FLOAT_EQ(sounds.SoundValue(), 0.0f) << "the music switch mutes the button sounds";
  EXPECT_FLOAT_EQ(sounds.MusicValue(), music) << "and leaves the music as it was";

  // Each change by the player adds one placement, so the count goes from 1 on opening to 2 and
  // then 3.
  panel.soundToggle->setIsOn(true);
  EXPECT_EQ(commonMoments(), 3);
  EXPECT_EQ(prefs().getInt(keys::kSoundVolume), 1);
  EXPECT_FALSE(panel.SoundOff->activeSelf());
  // A second store on the same folder knows only what has reached the disk, so values still held
  // in memory would be missing here.
  const th::PrefStore reread(world.dataDir / "prefs", world->log());
  EXPECT_EQ(reread.getInt(keys::kMusicVolume), 0) << "the switches are on disk at once";
  EXPECT_EQ(reread.getInt(keys::kSoundVolume), 1);
}

TEST_F(Settings, SupportAddressShowsOnlyWhenTheChannelAsksInTheShellsLanguage) {
  struct Case {
    const char* reply;
    game::Language language;
    bool shown;
    const char* text;
  };
  // An address without showMail keeps the line hidden. With it, the same address gets an English
  // or a Chinese label.
  for (Case c :
       {Case{R"({"mail":"help@example.org"})", game::Language::English, false, ""},
        Case{R"({"showMail":true,"mail":"help@example.org"})", game::Language::English, true, "Email:help@example.org"},
        Case{R"({"showMail":true,"mail":"help@example.org"})", game::Language::Chinese, true,
             "客服邮箱:help@example.org"}}) {
    // Chosen before the dialog is opened, so the label is put together in this language.
    th::singletonSystem<game::ShellLanguage>(*world).language = c.language;
    game::SettingPanel& panel = open(1, 1);
    world.frames(1);
    answerChannel(c.reply);
    EXPECT_EQ(panel.email->gameObject().activeSelf(), c.shown) << c.reply;
    // The text is compared only where the line is visible; in the hidden case its content does not
    // matter.
    if (c.shown) {
      EXPECT_EQ(panel.email->text, c.text) << c.reply;
    }
    // The dialog is removed after each round so that the next replies meet a single panel.
    world->destroy(panel.gameObject());
    world.frames(1);
  }
}

TEST_F(Settings, CloseHidesTheDialogAndBringsTheHomeScreenBack) {
  game::SettingPanel& panel = open(1, 1);
  world.frames(1);
  ASSERT_TRUE(panel.closeBtn->press());
  // Closing switches the object off without destroying it, so the reference stays valid and the
  // dialog can be shown again.
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_NE(ui().GetPanel<game::MainPanel>(), nullptr);
}

}  // namespace
