#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace th {

class AudioSystem;

/// Plays a clip at its object's position. Play state and time advance with the world's real
/// frame time (times pitch) whether or not a sound device is open.
class AudioSource : public Behaviour<AudioSource> {
public:
  AudioSource() = default;
  /// Copies the settings, not the play state.
  AudioSource(const AudioSource& other);

  AudioClipPtr clip() const { return clip_; }
  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }

  /// 0..1, clamped.
  float volume() const { return volume_; }
  void setVolume(float volume);
  /// Playback speed factor; 1 is normal; clamped to [-3, 3] and played as its magnitude.
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  /// A muted source keeps playing and advancing its time, silently.
  bool mute() const { return mute_; }
  void setMute(bool mute) { mute_ = mute; }
  /// 0 = plain stereo sound, 1 = fully positional; clamped to [0, 1].
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend);
  /// Metres: full volume within minDistance, falling as minDistance / distance up to maxDistance.
  float minDistance() const { return minDistance_; }
  void setMinDistance(float metres);
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float metres);
  /// When set the source keeps playing while the listener is paused.
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void setIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
  /// When set, the source starts its clip each time it becomes enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  /// Starts the clip from the beginning (an empty or missing clip plays nothing).
  void play();
  void stop();
  /// Holds the position; unPause() goes on from there.
  void pause();
  void unPause();
  /// Plays `clip` once over whatever the source plays; volumeScale multiplies the volume.
  void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  /// True while the main clip plays (paused and stopped sources are not playing).
  bool isPlaying() const { return state_ == State::Playing; }
  /// One-shots still sounding.
  size_t oneShotCount() const { return oneShots_.size(); }
  /// Seconds into the main clip.
  float time() const { return time_; }
  void setTime(float seconds);

  /// The gain the source is heard with by a listener at `listenerPosition` (volume, mute and distance).
  float gainAt(Vector3 listenerPosition) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    AudioClipPtr clip;
    float volumeScale = 1;
    float time = 0;
    uint32_t voice = 0;
  };

  AudioSystem* system_ = nullptr;  // set while registered; cleared if the system goes first
  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  bool ignoreListenerPause_ = false;
  bool playOnAwake_ = false;

  State state_ = State::Stopped;
  float time_ = 0;
  uint32_t voice_ = 0;
  bool restartVoice_ = false;
  std::vector<OneShot> oneShots_;
};

/// Marks the ears of the scene: positional sources are heard from this object.
class AudioListener : public Behaviour<AudioListener> {
public:
  void onEnable() override;
  void onDisable() override;

private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace th
