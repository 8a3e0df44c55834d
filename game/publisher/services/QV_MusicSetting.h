#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game {

/// The music switch and volume widget.
class QV_MusicSetting : public th::Behaviour<QV_MusicSetting> {
 public:
  static constexpr float kSliderMax = 10;
  static constexpr int kDefaultVolume = 6;
  th::Ref<th::Toggle> _BGMController;
  th::Ref<th::Text> _volumeValue;
  th::Ref<th::Slider> _volumeSlider;

  void start() override;
  void BGM_Volume_Setting();
};

}  // namespace game
