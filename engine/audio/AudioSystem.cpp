/*
 * Advances the clock of each registered source and makes backend voices follow it. Every frame
 * afterLateUpdate() moves the times on and ends finished sounds, then syncVoices() compares a
 * source's state with the voice ids it holds and starts, updates, pauses or stops voices to match.
 * Pauses and playback calls use the same sync, so they act before the next frame. The sources hold
 * the true state, and the backend is never asked for a position. Sources and listeners are raw
 * pointers, so they must unregister before they die.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace th {
namespace {

std::string defaultAssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("TH_ASSETS_DIR"); env && *env) return env;
#ifdef TH_ASSETS_DIR
  return TH_ASSETS_DIR;
#else
  return "assets";
#endif
}

template <class T>
void eraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

AudioSystem::AudioSystem(Log& log, Backend backend, std::string assetsDir)
    : log_(log), assetsDir_(assetsDir.empty() ? defaultAssetsDir() : std::move(assetsDir)) {
  if (backend == Backend::Automatic) backend_ = detail::openOpenAlBackend(log_);
  // Covers both the Silent choice and a device that did not open, so backend_ is never null after
  // construction.
  if (!backend_) backend_ = detail::makeSilentBackend();
}

AudioSystem::~AudioSystem() {
  for (AudioSource* source : sources_) {
    // removeSource() would erase from the list being walked, so the voices and the back pointer
    // are cleared by hand.
    stopVoices(*source);
    source->system_ = nullptr;
  }
  for (AudioListener* listener : listeners_) listener->system_ = nullptr;
}

bool AudioSystem::hasDevice() const { return backend_->realDevice(); }

void AudioSystem::setListenerPaused(bool paused) {
  if (listenerPaused_ == paused) return;
  listenerPaused_ = paused;
  for (AudioSource* source : sources_) syncVoices(*source);
}

AudioClipPtr AudioSystem::loadClip(std::string_view resourcePath) {
  std::string key(resourcePath);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  auto clip = AudioClip::loadWav(std::filesystem::path(assetsDir_) / (key + ".wav"), log_);
  // A failed load is cached too, so a missing file is read and logged once. The cache keeps its
  // clips for the life of the system.
  clips_[key] = clip;
  return clip;
}

Vector3 AudioSystem::listenerPosition() const {
  // The listener enabled last wins; when it goes, the one before it takes over.
  return listeners_.empty() ? Vector3::zero() : listeners_.back()->transform().position();
}

void AudioSystem::afterLateUpdate(World& world) {
  const float dt = world.time().unscaledDeltaTime;
  // A source may remove itself from the list while advancing (never today, but cheap to allow).
  std::vector<AudioSource*> sources = sources_;
  for (AudioSource* source : sources) {
    // Advancing first lets the sync stop the voice of a clip that ended in this same frame.
    advance(*source, dt);
    syncVoices(*source);
  }
}

void AudioSystem::applicationPause(World&, bool paused) {
  applicationPaused_ = paused;
  for (AudioSource* source : sources_) syncVoices(*source);
}

void AudioSystem::addSource(AudioSource& source) {
  source.system_ = this;
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
  stopVoices(source);
  source.system_ = nullptr;
  eraseValue(sources_, &source);
}

void AudioSystem::addListener(AudioListener& listener) {
  listener.system_ = this;
  // Erasing before adding avoids duplicates and moves a listener that is added again to the back,
  // where it becomes the current one.
  eraseValue(listeners_, &listener);
  listeners_.push_back(&listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
  listener.system_ = nullptr;
  eraseValue(listeners_, &listener);
}

bool AudioSystem::heard(const AudioSource& source) const {
  // An application pause silences everything; ignoreListenerPause_ only exempts a source from the
  // listener pause.
  return !applicationPaused_ && (!listenerPaused_ || source.ignoreListenerPause_);
}

void AudioSystem::advance(AudioSource& source, float dt) {
  // Time stands still while the source is not heard, so clips and one-shots go on from where they
  // were.
  if (!heard(source)) return;
  const float step = dt * std::fabs(source.pitch_);
  if (source.state_ == AudioSource::State::Playing) {
    const float length = source.clip_ ? source.clip_->length() : 0.0f;
    source.time_ += step;
    if (length <= 0) {
      source.stop();
    } else if (source.time_ >= length) {
      if (source.loop_) {
        // Keeps the overshoot: in a 2 s clip, a time of 2.05 becomes 0.05. The remainder also
        // handles a step longer than the clip.
        source.time_ = std::fmod(source.time_, length);
      } else {
        // Only the main clip ends here. Calling stop() instead would also cut the one-shots that
        // are still sounding.
        source.state_ = AudioSource::State::Stopped;
        source.time_ = 0;
      }
    }
  }
  auto& shots = source.oneShots_;
  for (auto& shot : shots) shot.time += step;
  shots.erase(std::remove_if(shots.begin(), shots.end(),
                             [&](AudioSource::OneShot& shot) {
                               if (shot.time < shot.clip->length()) return false;
                               // The id is lost with the entry, so the voice has to be stopped
                               // first.
                               if (shot.voice) backend_->stop(shot.voice);
                               return true;
                             }),
              shots.end());
}

void AudioSystem::stopVoices(AudioSource& source) {
  if (source.voice_) backend_->stop(source.voice_);
  source.voice_ = 0;
  for (auto& shot : source.oneShots_) {
    if (shot.voice) backend_->stop(shot.voice);
    shot.voice = 0;
  }
}

void AudioSystem::syncVoices(AudioSource& source) {
  const Vector3 ear = listenerPosition();
  detail::VoiceParams params;
  params.gain = source.gainAt(ear);
  params.pitch = std::fabs(source.pitch_);
  params.loop = source.loop_;
  if (source.spatialBlend_ > 0) {
    const Quaternion earRotation =
        listeners_.empty() ? Quaternion::identity() : listeners_.back()->transform().rotation();
    // The inverse rotation turns the world offset into the listener's frame. The blend then pulls
    // the source towards the ear: 10 m away at blend 0.5 is placed 5 m away in the same direction.
    params.relativePosition =
        (Quaternion::inverse(earRotation) * (source.transform().position() - ear)) * source.spatialBlend_;
  }
  const bool audible = heard(source);

  if (source.state_ == AudioSource::State::Stopped) {
    if (source.voice_) backend_->stop(source.voice_);
    source.voice_ = 0;
  } else {
    // Only the old voice is dropped here. If the source is paused, the new one starts at time_
    // once it runs again.
    if (source.restartVoice_ && source.voice_) {
      backend_->stop(source.voice_);
      source.voice_ = 0;
    }
    source.restartVoice_ = false;
    const bool running = source.state_ == AudioSource::State::Playing && audible;
    // A voice is created only when it should sound. If start() returns 0, the next sync tries
    // again from the time reached by then.
    if (!source.voice_ && running) source.voice_ = backend_->start(source.clip_, params, source.time_);
    if (source.voice_) {
      backend_->update(source.voice_, params);
      backend_->setPaused(source.voice_, !running);
    }
  }

  for (auto& shot : source.oneShots_) {
    detail::VoiceParams shotParams = params;
    shotParams.gain *= shot.volumeScale;
    shotParams.loop = false;
    // One-shots depend on heard() alone, so pausing or stopping the main clip's state does not
    // hold them. One added during a listener pause waits without a voice.
    if (!shot.voice && audible) shot.voice = backend_->start(shot.clip, shotParams, shot.time);
    if (shot.voice) {
      backend_->update(shot.voice, shotParams);
      backend_->setPaused(shot.voice, !audible);
    }
  }
}

}  // namespace th
