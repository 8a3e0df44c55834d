/*
 * Connects the music toggle and volume slider to the stored settings and the live track. start
 * shows the stored values first and adds its listeners afterwards; the toggle then raises the
 * music events, while the slider goes through BGM_Volume_Setting.
 */
#include "game/publisher/services/QV_MusicSetting.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/publisher/services/QV_BgmManager.h"

namespace game {

void QV_MusicSetting::start() {
  // With no music manager alive, the widget is left unwired.
  if (!QV_BgmManager::instance(world())) return;
  auto* prefs = world().findSystem<th::Prefs>();
  const int type = prefs ? prefs->getInt(QV_BgmManager::BGM_TYPE, 1) : 1;
  const int volume = prefs ? prefs->getInt(QV_BgmManager::BGM_VOLUME_TYPE, kDefaultVolume) : kDefaultVolume;
  if (_BGMController) _BGMController->setIsOnWithoutNotify(type == 1);
  if (_volumeSlider) {
    _volumeSlider->setRange(0, kSliderMax);
    _volumeSlider->setValueWithoutNotify(static_cast<float>(volume));
    th::Ref<QV_MusicSetting> self(*this);
    _volumeSlider->onValueChanged.addListener([self](float) {
      if (self) self->BGM_Volume_Setting();
    });
  }
  if (_BGMController) {
    th::World* w = &world();
    _BGMController->onValueChanged.addListener(
        [w](bool on) { w->events().raise(on ? QV_BgmManager::kBgmOn : QV_BgmManager::kBgmOff); });
  }
  // The slider was set without notifying, so this call fills in the label and applies the volume.
  BGM_Volume_Setting();
}

void QV_MusicSetting::BGM_Volume_Setting() {
  if (!_volumeSlider) return;
  const float value = _volumeSlider->value();
  // The cast drops any fraction: 7.0 is stored and shown as 7, and the track plays at 7 / 10 =
  // 0.7.
  const int whole = static_cast<int>(value);
  if (auto* prefs = world().findSystem<th::Prefs>()) {
    prefs->setInt(QV_BgmManager::BGM_VOLUME_TYPE, whole);
    prefs->save();
  }
  if (_volumeValue) _volumeValue->text = "音量：" + std::to_string(whole);
  if (auto* bgm = QV_BgmManager::instance(world()); bgm && bgm->_aud) bgm->_aud->setVolume(value / kSliderMax);
}

}  // namespace game
