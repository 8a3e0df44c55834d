#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace th {

class Log;

/// Decoded sound: interleaved signed 16-bit samples at a sample rate.
class AudioClip {
public:
  AudioClip() = default;
  /// samples: interleaved frames of `channels` values; rate in Hz.
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int rate);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  /// Hz.
  int frequency() const { return rate_; }
  /// Frames (one sample per channel).
  size_t frameCount() const { return channels_ > 0 ? samples_.size() / static_cast<size_t>(channels_) : 0; }
  /// Seconds.
  float length() const;
  bool empty() const { return samples_.empty(); }

  /// Reads a PCM WAV file (8 or 16 bit, any channel count); a bad file is a logged error and an
  /// empty clip named after the file.
  static std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& file, Log& log);
  /// Writes the clip as a 16-bit PCM WAV; false (and a logged error) when the file cannot be written.
  bool saveWav(const std::filesystem::path& file, Log& log) const;

private:
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_ = 1;
  int rate_ = 44100;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace th
