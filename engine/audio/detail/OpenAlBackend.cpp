/*
 * Supplies the voices behind the audio system, either through OpenAL or as bare ids with no sound.
 * openOpenAlBackend() opens the device, makes its context current and passes both to
 * OpenAlBackend, which owns them from then on. start() pairs a buffer shared per clip with a new
 * AL source and files it under a voice id; update, pause and stop look that id up and ignore
 * unknown ones. The AL calls act on the current context, so it must stay current while the backend
 * lives.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>

#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/Log.h"

namespace th::detail {
namespace {

class SilentBackend final : public AudioBackend {
public:
  bool realDevice() const override { return false; }
  // The id must not be 0, or syncVoices() would take the voice as not started and call start()
  // again at every sync.
  uint32_t start(const AudioClipPtr&, const VoiceParams&, float) override { return ++next_; }
  void update(uint32_t, const VoiceParams&) override {}
  void setPaused(uint32_t, bool) override {}
  void stop(uint32_t) override {}

private:
  uint32_t next_ = 0;
};

/// One AL buffer per clip (kept while the clip lives), one AL source per voice.
class OpenAlBackend final : public AudioBackend {
public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~OpenAlBackend() override {
    // The order matters: AL will not delete a buffer still attached to a source, a context should
    // not be current when destroyed, and a device closes only once its contexts are gone.
    for (auto& [id, voice] : voices_) alDeleteSources(1, &voice.source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  bool realDevice() const override { return true; }

  uint32_t start(const AudioClipPtr& clip, const VoiceParams& params, float offsetSeconds) override {
    // bufferFor() knows only mono and stereo formats, so clips with more channels get no voice.
    if (!clip || clip->empty() || clip->channels() > 2) return 0;
    ALuint buffer = bufferFor(clip);
    ALuint source = 0;
    alGenSources(1, &source);
    // AL can run out of sources. The caller then keeps id 0 and tries again at its next sync.
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Positions are offsets from the AL listener, so that listener never has to be moved here.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    apply(source, params);
    // Set before playing, so the sound begins at the offset rather than jumping to it.
    alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(source);
    const uint32_t id = ++next_;
    // The voice's own reference to the clip keeps dropUnusedBuffers() from freeing the buffer
    // while the source uses it.
    voices_[id] = {source, clip};
    return id;
  }

  void update(uint32_t voice, const VoiceParams& params) override {
    if (auto it = voices_.find(voice); it != voices_.end()) apply(it->second.source, params);
  }

  void setPaused(uint32_t voice, bool paused) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // alSourcePlay on a playing source would restart it, so only resume a paused one.
    if (paused && state == AL_PLAYING) alSourcePause(it->second.source);
    // A source that has reached its end is in the stopped state, not paused, so it is not played
    // again.
    if (!paused && state == AL_PAUSED) alSourcePlay(it->second.source);
  }

  void stop(uint32_t voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    // Erased before the buffers are checked, so this voice's reference no longer counts. Clips
    // from AudioSystem::loadClip() are also held by its cache, so their buffers stay.
    voices_.erase(it);
    dropUnusedBuffers();
  }

private:
  struct Voice {
    ALuint source;
    AudioClipPtr clip;
  };
  struct Buffer {
    ALuint buffer;
    AudioClipPtr clip;
  };

  static void apply(ALuint source, const VoiceParams& params) {
    alSourcef(source, AL_GAIN, params.gain);
    // OpenAL's pitch range excludes 0, so a pitch of 0 is sent as 0.01: the sound creeps while the
    // engine's own time stands still.
    alSourcef(source, AL_PITCH, params.pitch > 0 ? params.pitch : kSilentPitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // Our frame is left-handed (z forward), OpenAL's right-handed (-z forward): flip z.
    alSource3f(source, AL_POSITION, params.relativePosition.x, params.relativePosition.y,
               -params.relativePosition.z);
  }

  ALuint bufferFor(const AudioClipPtr& clip) {
    // The raw pointer is a sound key because the entry also holds the clip: its address cannot be
    // reused by another clip while the entry exists.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)), clip->frequency());
    buffers_[clip.get()] = {buffer, clip};
    return buffer;
  }

  void dropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      // use_count 1: only this cache holds the clip, no voice and no game object does.
      if (it->second.clip.use_count() == 1) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  static constexpr float kSilentPitch = 0.01f;
  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<uint32_t, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  uint32_t next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> openOpenAlBackend(Log& log) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log.info("Audio: no sound device opened; playing silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // No backend exists yet to own these, so they are released here, context before device.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    log.warning("Audio: the sound device gave no context; playing silently");
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace th::detail
