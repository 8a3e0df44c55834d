/*
 * Holds one sound's settings and play state and asks the audio system to make the backend match.
 * Playback calls change the state, the time or the one-shot list, then hand the source to the
 * system it joined in onEnable(). Without a system only the state changes. Volume, pitch and
 * distance setters store a clamped value, which reaches the voices at the next sync.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace th {
namespace {
constexpr float kMaxPitch = 3.0f;
constexpr float kMinAudibleDistance = 0.01f;
}  // namespace

// Voice ids, one-shots and the system pointer keep their defaults, so a copy never stops or
// updates a voice that belongs to the original.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      ignoreListenerPause_(other.ignoreListenerPause_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::setVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::setPitch(float pitch) { pitch_ = std::clamp(pitch, -kMaxPitch, kMaxPitch); }
void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::setMinDistance(float metres) { minDistance_ = std::max(0.0f, metres); }
// The floor is the current minimum distance: with a minimum of 1, passing 0.5 stores 1.
void AudioSource::setMaxDistance(float metres) { maxDistance_ = std::max(minDistance_, metres); }

void AudioSource::play() {
  if (!clip_ || clip_->empty()) {
    state_ = State::Stopped;
    return;
  }
  state_ = State::Playing;
  time_ = 0;
  // Makes syncVoices() drop a voice that is already sounding; without it, play() on a playing
  // source would reset the time but not the sound.
  restartVoice_ = true;
  if (system_) system_->syncVoices(*this);
}

void AudioSource::stop() {
  state_ = State::Stopped;
  time_ = 0;
  // Must come before the clear: the one-shots hold the voice ids that stopVoices() needs.
  if (system_) system_->stopVoices(*this);
  oneShots_.clear();
}

void AudioSource::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (system_) system_->syncVoices(*this);
}

void AudioSource::unPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (system_) system_->syncVoices(*this);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip || clip->empty()) return;
  oneShots_.push_back({std::move(clip), std::max(0.0f, volumeScale), 0.0f, 0});
  if (system_) system_->syncVoices(*this);
}

void AudioSource::setTime(float seconds) {
  const float length = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, length);
  restartVoice_ = true;
  if (system_) system_->syncVoices(*this);
}

float AudioSource::gainAt(Vector3 listenerPosition) const {
  if (mute_) return 0;
  // Past maxDistance the gain stops falling but does not reach zero. With minDistance 1 and volume
  // 1, a source 4 m away has attenuation 0.25; a blend of 1 gives 0.25 and a blend of 0.5 gives
  // 0.625.
  const float distance = std::min(Vector3::distance(transform().position(), listenerPosition), maxDistance_);
  const float attenuation =
      distance <= minDistance_ ? 1.0f : minDistance_ / std::max(distance, kMinAudibleDistance);
  return volume_ * mathf::lerp(1.0f, attenuation, spatialBlend_);
}

void AudioSource::onEnable() {
  // Registering first gives play() a system, so the voice can start at once.
  if (auto* system = world().findSystem<AudioSystem>()) system->addSource(*this);
  if (playOnAwake_) play();
}

void AudioSource::onDisable() {
  stop();
  if (system_) system_->removeSource(*this);
}

void AudioSource::onDestroy() {
  if (system_) system_->removeSource(*this);
}

void AudioListener::onEnable() {
  if (auto* system = world().findSystem<AudioSystem>()) system->addListener(*this);
}

void AudioListener::onDisable() {
  if (system_) system_->removeListener(*this);
}

}  // namespace th
