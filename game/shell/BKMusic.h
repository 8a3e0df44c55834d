#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/audio/AudioSource.h"

namespace th {
class GameObject;
}  // namespace th

namespace game {

/// The shell's sound service: music on its own source, one-shot effects on short-lived
/// "SoundTempObj" objects (tag "TempSounds"), chains of random voice clips, and the stored
/// music and sound volumes. The newest BKMusic of a world is its instance.
class BKMusic : public th::Behaviour<BKMusic> {
public:
  static constexpr std::string_view kButtonSound = "Sounds/Button";
  static constexpr std::string_view kFDBtnSound = "Sounds/FDBtn";
  static constexpr std::string_view kWinSound = "Sounds/Win";
  static constexpr std::string_view kLostSound = "Sounds/Lost";
  static constexpr std::string_view kTempName = "SoundTempObj";
  static constexpr std::string_view kTempTag = "TempSounds";
  static constexpr std::string_view kObjectName = "BKMusic";
  static constexpr std::string_view kSoundPrefix = "Sounds/";
  /// Named message with a sound path as text, for senders that cannot link the shell.
  static constexpr std::string_view kPlaySoundMessage = "PlaySound";
  /// Seconds a one-shot's object lives, whatever the clip's length.
  static constexpr float kTempLife = 1.0f;
  static constexpr float kFullVolume = 1.0f;
  /// Voice chains pick among the first this many names of talkVoiceRes.
  static constexpr int kVoiceChoices = 4;

  th::Ref<th::AudioSource> bkSource;
  std::vector<std::string> talkVoiceRes;
  bool isStopVoice = false;
  float musicValue = kFullVolume;
  float soundValue = kFullVolume;

  /// The world's newest sound player; one is made (kept across scene loads) when there is none.
  static BKMusic& Instance(th::World& world);

  /// Becomes the instance, applies the stored music volume, writes the sound volume back and
  /// survives scene loads.
  void awake() override;
  /// Answers kPlaySoundMessage by playing its text as a one-shot.
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

  /// Stored "GameMusicValue" (1.0 when absent), 0..1.
  float MusicValue();
  void setMusicValue(float value);
  /// Stored "GameSoundValue" (1.0 when absent), 0..1.
  float SoundValue();
  void setSoundValue(float value);

  /// A one-shot effect ("Sounds/Button"); muted unless SoundValue is exactly 1.
  void PlaySound(std::string_view res);
  /// Replaces the music with `res` at MusicValue and plays it.
  void PlayMusic(std::string_view res);
  void StopMusic();
  /// Mutes (false) or unmutes (true) the music; the volume stays.
  void SetIsOpen(bool isOpen);
  /// value: 0..1, applied to the music at once and stored.
  void ChangeMusicValue(float value);
  /// value: 0..1, stored; effects already playing keep theirs.
  void ChangeSoundValue(float value);
  /// A chain of random clips from talkVoiceRes (needs at least four names).
  void PlayVoice();
  /// A chain of random clips from `clips`.
  void PlayVoice(std::vector<th::AudioClipPtr> clips);
  /// Stops every voice chain for good and removes every temporary sound object.
  void ClaerVoice();

private:
  th::AudioSource& tempSource();
  th::AudioClipPtr load(std::string_view res);
  th::Sequence voiceChain(std::vector<th::AudioClipPtr> clips, bool fromNames);
};

/// Plays a one-shot `res` through the world's sound player.
void playSound(th::World& world, std::string_view res);

}  // namespace game
