#pragma once
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/BasePanel.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game {

/// The shell's settings dialog in the menu scene: music and sound switches, the two stored
/// volumes, and the support address when the channel asks for it. Opened and closed by
/// activating its object, not through the registry.
class SettingPanel : public th::Behaviour<SettingPanel, BasePanel> {
public:
  static constexpr std::string_view kPanelName = "SettingPanel";

  th::Ref<th::Button> closeBtn;
  th::Ref<th::Slider> musicSlider, soundSlider;
  th::Ref<th::Text> email;
  th::Ref<th::Toggle> soundToggle, musicToggle;
  th::Ref<th::GameObject> SoundOff, MusicOff;

  /// Sets the switches from the store without reporting an ad moment, asks for the mail line.
  void Init() override;
  /// Activating the panel is its showing: the pop-in, the stored volumes on the bars, the ad moment.
  void onEnable() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  /// "Sounds/Button", then activates the panel.
  void OpenPanel();
  void MusicToggle();
  void SoundToggle();
  /// The music switch stores "MusicVolume" and sets the effect volume to it.
  void playMusic();
  void playSound();

private:
  void showVolumes();
};

}  // namespace game
