/*
 * Declares the widget that lets the player switch the music and set its volume, taking its scale
 * and default from QV_BgmManager.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/publisher/services/QV_BgmManager.h"

namespace game {

/// The music switch and volume widget.
class QV_MusicSetting : public th::Behaviour<QV_MusicSetting> {
public:
  // Shared with the music manager, so a slider position and a stored volume use the same units.
  static constexpr float kSliderMax = QV_BgmManager::kVolumeSteps;
  static constexpr int kDefaultVolume = QV_BgmManager::kDefaultVolume;
  th::Ref<th::Toggle> _BGMController;
  th::Ref<th::Text> _volumeValue;
  th::Ref<th::Slider> _volumeSlider;

  void start() override;
  void BGM_Volume_Setting();
};

}  // namespace game
