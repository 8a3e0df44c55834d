#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace game {

/// The publisher's first-scene canvas "QV_Canvas": home panel, loading of build position 1
/// behind a bar shown at least MINI_LOADING_TIME, then the pause panel.
class QV_CanvasController : public th::Behaviour<QV_CanvasController> {
public:
  static constexpr const char* kAllPanelClose = "ALL_QV_Panel_Close";
  static constexpr const char* kShowPausePanel = "ShowPausePanel";
  static constexpr int kFirstGameScene = 1;
  static constexpr float kBarFullAt = 0.9f;

  float MINI_LOADING_TIME = 2;
  std::shared_ptr<th::AsyncLoad> async;
  float progressValue = 0;
  th::Ref<th::GameObject> HomePanel;
  th::Ref<th::GameObject> LoadingPanel;
  th::Ref<th::GameObject> PausePanel;
  th::Ref<th::Button> StartButton;
  th::Ref<th::Slider> LoadingSlider;
  th::Ref<th::Text> _infoText;

  void start() override;
  static QV_CanvasController* instance(const th::World& world);
  void StartGame();
  void ShowPauseInfo(const std::string& str);
  void closeallPanel();

private:
  th::Sequence loading();
};

/// The publisher's background music "QV_BGM Manager": one looping track across scenes that
/// plays on while the game's audio is paused, switched by the BGM_ON and BGM_OFF events.
class QV_BgmManager : public th::Behaviour<QV_BgmManager> {
public:
  static constexpr const char* BGM_TYPE = "BGM_TYPE";
  static constexpr const char* BGM_VOLUME_TYPE = "BGM_VOLUME_TYPE";
  static constexpr const char* kBgmOn = "BGM_ON";
  static constexpr const char* kBgmOff = "BGM_OFF";

  th::Ref<th::AudioSource> _aud;
  /// Sound resource path of the track ("Sounds/...").
  std::string _backGroundMusic;

  void awake() override;
  void start() override;
  static QV_BgmManager* instance(const th::World& world);
  void BGM_Play();
  void BGM_Stop();

private:
  bool paused_ = false;
};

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
