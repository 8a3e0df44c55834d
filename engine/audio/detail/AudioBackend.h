#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"

namespace th {
class Log;
}

namespace th::detail {

/// What a voice sounds like this frame: the engine computes gain and placement itself.
struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  /// Position relative to the listener in the listener's frame (metres); zero for plain sounds.
  Vector3 relativePosition;
};

/// The device side of audio. Voice ids are never 0.
class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual bool realDevice() const = 0;
  /// Starts `clip` at offsetSeconds; 0 when it could not start.
  virtual uint32_t start(const AudioClipPtr& clip, const VoiceParams& params, float offsetSeconds) = 0;
  virtual void update(uint32_t voice, const VoiceParams& params) = 0;
  virtual void setPaused(uint32_t voice, bool paused) = 0;
  virtual void stop(uint32_t voice) = 0;
};

/// OpenAL Soft on the default device, or null when no device opens.
std::unique_ptr<AudioBackend> openOpenAlBackend(Log& log);
/// Keeps nothing: the engine's own state is the truth.
std::unique_ptr<AudioBackend> makeSilentBackend();

}  // namespace th::detail
