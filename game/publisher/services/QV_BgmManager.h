#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The publisher's background music "QV_BGM Manager": one looping track across scenes that
/// plays on while the game's audio is paused, switched by the BGM_ON and BGM_OFF events.
class QV_BgmManager : public th::Behaviour<QV_BgmManager> {
public:
  static constexpr const char* BGM_TYPE = "BGM_TYPE";
  static constexpr const char* BGM_VOLUME_TYPE = "BGM_VOLUME_TYPE";
  static constexpr const char* kBgmOn = "BGM_ON";
  static constexpr const char* kBgmOff = "BGM_OFF";
  /// The stored volume counts in tenths: 6 (0.6) until the player sets it.
  static constexpr int kDefaultVolume = 6;
  static constexpr float kVolumeSteps = 10;

  th::Ref<th::AudioSource> _aud;
  /// Sound resource path of the track ("Sounds/...").
  std::string _backGroundMusic;

  void awake() override;
  void start() override;
  static QV_BgmManager* instance(const th::World& world);
  void BGM_Play();
  void BGM_Stop();

private:
  void storeSwitch(int on);
  bool paused_ = false;
};

}  // namespace game
