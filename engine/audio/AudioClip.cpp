/*
 * Reads WAV files into 16-bit samples and writes clips back as 16-bit PCM. Loading takes the whole
 * file into memory, walks its chunks to collect the format and the position of the sample data,
 * and converts only after both have been checked. A load that fails is logged and still gives a
 * clip, one without samples, so callers get a non-null pointer either way. The byte helpers fix
 * the little-endian order of the format regardless of the host's own.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace th {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFmtMinimumBytes = 16;
constexpr int kUnsigned8Bias = 128;
constexpr int kByteToShift = 8;

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t read32(const uint8_t* p) {
  // Each byte is widened before shifting, because the top byte moved by 24 bits could overflow a
  // signed int.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::shared_ptr<const AudioClip> failed(Log& log, const std::filesystem::path& file, const std::string& why) {
  log.error("Audio: cannot load '" + file.string() + "': " + why);
  return std::make_shared<const AudioClip>(file.stem().string(), std::vector<int16_t>{}, 1, 44100);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), rate_(rate) {}

float AudioClip::length() const {
  // Length in seconds. A rate of zero or below gives 0 instead of a division by zero.
  return rate_ > 0 ? static_cast<float>(frameCount()) / static_cast<float>(rate_) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::filesystem::path& file, Log& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return failed(log, file, "file not found");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kRiffHeaderBytes || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return failed(log, file, "not a RIFF/WAVE file");

  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataBytes = 0;
  // The condition guarantees a full chunk header, so the size field can be read and the
  // subtraction for the available bytes can't wrap.
  for (size_t at = kRiffHeaderBytes; at + kChunkHeaderBytes <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + at;
    size_t size = read32(chunk + 4);
    size_t available = bytes.size() - at - kChunkHeaderBytes;
    if (size > available) size = available;  // a truncated last chunk keeps what is there
    // A format chunk under 16 bytes is passed over, which leaves the format at 0 and ends in the
    // "not PCM" failure. Chunks of other kinds are skipped by their size.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= kFmtMinimumBytes) {
      format = read16(chunk + 8);
      channels = read16(chunk + 10);
      rate = read32(chunk + 12);
      bits = read16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + kChunkHeaderBytes;
      dataBytes = size;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5 byte chunk
    // advances by 8 + 5 + 1 = 14. Without it each later header would be read one byte off.
    at += kChunkHeaderBytes + size + (size & 1);
  }
  if (format != kFormatPcm && format != kFormatExtensible) return failed(log, file, "not PCM");
  if (channels == 0 || rate == 0) return failed(log, file, "bad format chunk");
  if (bits != 8 && bits != 16) return failed(log, file, "unsupported sample size " + std::to_string(bits));
  if (!data) return failed(log, file, "no data chunk");

  std::vector<int16_t> samples;
  if (bits == 16) {
    // The division drops an odd last byte, which can't form a sample.
    samples.resize(dataBytes / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(read16(data + 2 * i));
  } else {
    // 8-bit samples are unsigned with silence at 128. Removing the bias and scaling by 256 maps 0
    // to -32768, 128 to 0 and 255 to 32512.
    samples.resize(dataBytes);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<int16_t>((data[i] - kUnsigned8Bias) << kByteToShift);
  }
  // Cuts an incomplete last frame, so 7 stereo samples become 6. The earlier check for zero
  // channels keeps the remainder defined.
  samples.resize(samples.size() - samples.size() % channels);
  return std::make_shared<const AudioClip>(file.stem().string(), std::move(samples), channels,
                                           static_cast<int>(rate));
}

bool AudioClip::saveWav(const std::filesystem::path& file, Log& log) const {
  constexpr uint16_t kBits = 16;
  constexpr uint32_t kFmtBytes = 16;
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size counts what follows its own field: the 44 header bytes less the first 8, plus
  // the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, kFmtBytes);
  put16(out, kFormatPcm);
  put16(out, static_cast<uint16_t>(channels_));
  put32(out, static_cast<uint32_t>(rate_));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  put32(out, static_cast<uint32_t>(rate_ * channels_ * kBits / 8));
  put16(out, static_cast<uint16_t>(channels_ * kBits / 8));
  put16(out, kBits);
  putTag(out, "data");
  put32(out, dataBytes);
  for (int16_t s : samples_) put16(out, static_cast<uint16_t>(s));
  // The file is opened only once its full content is ready in memory; an existing one is replaced.
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f || !f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    log.error("Audio: cannot write '" + file.string() + "'");
    return false;
  }
  return true;
}

}  // namespace th
