#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/System.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace th {

class AudioListener;
class AudioSource;
class Log;
namespace detail {
class AudioBackend;
}

/// The world's sound service: advances every enabled source each frame, holds the listener
/// pause, loads clips by resource path, and plays through OpenAL Soft when a device opens
/// (otherwise silently, with the same state and timing).
class AudioSystem : public System {
public:
  enum class Backend { Automatic, Silent };

  /// assetsDir: the folder resource paths are read from; empty takes $TH_ASSETS_DIR or the
  /// build's assets folder.
  explicit AudioSystem(Log& log, Backend backend = Backend::Automatic, std::string assetsDir = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// True when sound reaches a real device.
  bool hasDevice() const;
  /// The global pause: while set, only sources that ignore it advance and sound.
  void setListenerPaused(bool paused);
  bool listenerPaused() const { return listenerPaused_; }

  /// "Sounds/Button" -> <assets>/Sounds/Button.wav, loaded once; a missing file is a logged
  /// error and an empty clip.
  AudioClipPtr loadClip(std::string_view resourcePath);

  /// Where positional sources are heard from: the enabled listener, else the origin.
  Vector3 listenerPosition() const;

  void afterLateUpdate(World& world) override;
  void applicationPause(World& world, bool paused) override;

private:
  friend class AudioSource;
  friend class AudioListener;
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);
  void stopVoices(AudioSource& source);
  void advance(AudioSource& source, float dt);
  void syncVoices(AudioSource& source);
  bool heard(const AudioSource& source) const;

  Log& log_;
  std::string assetsDir_;
  std::unique_ptr<detail::AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::unordered_map<std::string, AudioClipPtr> clips_;
  bool listenerPaused_ = false;
  bool applicationPaused_ = false;
};

}  // namespace th
