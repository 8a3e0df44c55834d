/*
 * Runs the settings dialog, keeping its switches, the stored preferences and BKMusic in step. Init
 * loads the stored values into the switches, then applies them through the same playMusic and
 * playSound that later clicks use. A stored flag tells those two whether they run as part of
 * set-up or for the player. Activating the object triggers onEnable, which does the actual
 * showing.
 */
#include "game/shell/SettingPanel.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/AdShow.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/ClientIdeSystem.h"
#include "game/story/LanguageManager.h"
#include "game/shell/BKMusic.h"
#include "game/shell/ClickSound.h"
#include "game/shell/MainPanel.h"
#include "game/shell/UIManager.h"

namespace game {

void SettingPanel::Init() {
  auto& prefs = world().system<th::Prefs>();
  // Holds the flag at 0 until the end of Init, so that playMusic and playSound skip their AdCom
  // report during set-up.
  prefs.setInt(keys::kFirstSettingPanel, 0);
  // The switches must be set before playMusic and playSound run, because those write the switch
  // state back to the store. A stored 1 means on; any other value means off.
  if (musicToggle) musicToggle->setIsOn(prefs.getInt(keys::kMusicVolume) == 1);
  if (soundToggle) soundToggle->setIsOn(prefs.getInt(keys::kSoundVolume) == 1);
  BKMusic::Instance(world()).ChangeSoundValue(static_cast<float>(prefs.getInt(keys::kMusicVolume)));
  // The switches' marks follow the stored values; "FirstSettingPanel" = 0 keeps this ad-free.
  playMusic();
  playSound();
  const th::Ref<SettingPanel> self(this);
  th::World* w = &world();
  // The channel's answer may come later, so both the panel and its label are checked again inside
  // the callback.
  ClientIdeSystem::Control(*w, ClientIde::ChannelInfo, ChannelCompletion([self, w](const ChannelObj& channel) {
                             if (!self || !self->email) return;
                             self->email->gameObject().setActive(channel.showMail);
                             self->email->text = (shellIsChinese(*w) ? "客服邮箱:" : "Email:") + channel.mail;
                           }));
  onClick(closeBtn, *w, [self, w] {
    if (self) self->gameObject().setActive(false);
    showPanel<MainPanel>(*w);
  });
  // Listeners are added only after the initial setIsOn calls, so loading the stored state does not
  // count as a click and plays no click sound.
  if (musicToggle)
    musicToggle->onValueChanged.addListener([self](bool) {
      if (self) self->MusicToggle();
    });
  if (soundToggle)
    soundToggle->onValueChanged.addListener([self](bool) {
      if (self) self->SoundToggle();
    });
  prefs.setInt(keys::kFirstSettingPanel, 1);
}

void SettingPanel::showVolumes() {
  auto& music = BKMusic::Instance(world());
  if (musicSlider) musicSlider->setValue(music.MusicValue());
  if (soundSlider) soundSlider->setValue(music.SoundValue());
}

void SettingPanel::onEnable() { ShowPanel(); }

void SettingPanel::ShowPanel() {
  BasePanel::ShowPanel();
  showVolumes();
  AdShow::AdCom(world());
}

void SettingPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  showVolumes();
  AdShow::AdHome(world());
}

void SettingPanel::OpenPanel() {
  clickSound(world());
  // Activation is enough here, as onEnable calls ShowPanel.
  gameObject().setActive(true);
}

void SettingPanel::playMusic() {
  auto& prefs = world().system<th::Prefs>();
  if (prefs.getInt(keys::kFirstSettingPanel) == 1) AdShow::AdCom(world());
  // A missing switch counts as off, and 0 is then stored.
  const bool on = musicToggle && musicToggle->isOn();
  prefs.setInt(keys::kMusicVolume, on ? 1 : 0);
  // The player's switch survives a crash, as the volumes do.
  prefs.save();
  if (MusicOff) MusicOff->setActive(!on);
  BKMusic::Instance(world()).ChangeSoundValue(on ? 1.0f : 0.0f);
}

// Mirrors playMusic for the sound switch, but only stores the value and updates the mark; it
// passes nothing to BKMusic.
void SettingPanel::playSound() {
  auto& prefs = world().system<th::Prefs>();
  if (prefs.getInt(keys::kFirstSettingPanel) == 1) AdShow::AdCom(world());
  const bool on = soundToggle && soundToggle->isOn();
  prefs.setInt(keys::kSoundVolume, on ? 1 : 0);
  prefs.save();
  if (SoundOff) SoundOff->setActive(!on);
}

void SettingPanel::MusicToggle() {
  // The new setting is applied and saved before the click sound is requested.
  playMusic();
  clickSound(world());
}

void SettingPanel::SoundToggle() {
  playSound();
  clickSound(world());
}

}  // namespace game
