// Synthesizes the game's sounds into small 16-bit mono WAV files: every sound is our own.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

constexpr int kHighRate = 22050;
constexpr int kLowRate = 11025;  // for rumbles and noise beds, which lose nothing at half the rate
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Clips are scaled so their loudest sample reaches this, whatever the levels in their generators.
constexpr float kPeak = 0.85f;
constexpr float kLoopCrossfadeSeconds = 0.15f;

/// A small deterministic noise source so the files come out the same on every run.
class Noise {
public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float next() {
    // Unsigned arithmetic wraps at 32 bits, which is part of the generator.
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so the top 24 are used; they fit a float
    // exactly and land in -1 up to just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

private:
  uint32_t state_;
};

// One entry of the sound list. The generator is called once per sample in rising time order, which
// its filter state relies on.
struct Sound {
  std::string name;
  int rate;
  float seconds;
  bool loops;
  std::function<float(float t, float seconds, Noise& noise)> sample;
};

// Rises in a straight line over attack while decaying exponentially from t = 0. It is zero at t =
// 0, so a sound starts without a click; one decay time later about 37 percent is left.
float envelope(float t, float attack, float decay) {
  return std::min(1.0f, t / attack) * std::exp(-t / decay);
}
float sine(float hz, float t) { return std::sin(kTwoPi * hz * t); }

/// One-pole low-pass noise, cutoff set by the smoothing factor (0..1, smaller is darker).
class Rumble {
public:
  explicit Rumble(float smoothing) : k_(smoothing) {}
  float operator()(Noise& noise) {
    // Moves a fraction k_ of the way to the new noise value: from 0 with k_ 0.5, two inputs of 1
    // give 0.5 and 0.75. The step is per sample, so the same k_ sounds darker at a lower rate.
    value_ += k_ * (noise.next() - value_);
    return value_;
  }

private:
  float k_;
  float value_ = 0;
};

std::vector<Sound> sounds() {
  // Each generator keeps its filter state in the lambda; a fresh copy per render.
  return {
      {"EngineLoop", kLowRate, 1.0f, true,
       [r = Rumble(0.08f)](float t, float, Noise& n) mutable {
         // Whole-hertz partials repeat exactly each second, so the loop has no seam.
         return 0.45f * sine(40, t) + 0.25f * sine(80, t) + 0.15f * sine(120, t) + 0.4f * r(n);
       }},
      {"EngineStart", kLowRate, 1.2f, false,
       [r = Rumble(0.1f)](float t, float, Noise& n) mutable {
         // The absolute value doubles 9 Hz into 18 pulses a second.
         const float crank = std::fabs(sine(9, t)) * (t < 0.7f ? 1.0f : 0.3f);
         // Ramps from 0 at 0.6 s to 1 at 0.9 s, bringing in the engine tone while the cranking
         // drops at 0.7 s.
         const float catchUp = std::clamp((t - 0.6f) / 0.3f, 0.0f, 1.0f);
         const float hz = 25 + 20 * catchUp;
         // The last factor fades out the final quarter second.
         return (0.5f * crank * r(n) + catchUp * 0.5f * sine(hz, t)) * std::min(1.0f, (1.2f - t) * 4);
       }},
      {"GearClunk", kHighRate, 0.25f, false,
       [](float t, float, Noise& n) {
         // A second, quieter hit starts at 0.08 s; until then its envelope is held at time 0,
         // where it is silent.
         return envelope(t, 0.002f, 0.04f) * (0.6f * sine(180, t) + 0.4f * n.next()) +
                envelope(std::max(0.0f, t - 0.08f), 0.002f, 0.03f) * 0.5f * sine(260, t);
       }},
      {"Click", kHighRate, 0.05f, false,
       [](float t, float, Noise& n) { return envelope(t, 0.0005f, 0.006f) * (sine(2400, t) + 0.3f * n.next()); }},
      {"Button", kHighRate, 0.12f, false,
       [](float t, float, Noise&) { return envelope(t, 0.002f, 0.03f) * (sine(880, t) + 0.5f * sine(1320, t)); }},
      {"WinchMotor", kLowRate, 1.0f, true,
       [r = Rumble(0.3f)](float t, float, Noise& n) mutable {
         const float whine = sine(220, t) + 0.3f * sine(440, t) + 0.2f * sine(660, t);
         return 0.35f * whine * (0.8f + 0.2f * sine(6, t)) + 0.2f * r(n);
       }},
      {"Mud", kHighRate, 0.6f, false,
       [r = Rumble(0.04f)](float t, float, Noise& n) mutable {
         const float blobs = 0.5f + 0.5f * sine(7, t);
         return envelope(t, 0.02f, 0.25f) * blobs * 2.5f * r(n);
       }},
      {"Wood", kHighRate, 0.35f, false,
       [](float t, float, Noise& n) {
         return envelope(t, 0.001f, 0.07f) * (0.5f * sine(320, t) + 0.3f * sine(510, t) + 0.3f * n.next());
       }},
      {"Stone", kHighRate, 0.3f, false,
       [](float t, float, Noise& n) {
         return envelope(t, 0.0005f, 0.04f) * (0.3f * sine(1100, t) + 0.2f * sine(1730, t) + 0.6f * n.next());
       }},
      {"Crash", kHighRate, 0.8f, false,
       [r = Rumble(0.2f)](float t, float, Noise& n) mutable {
         return envelope(t, 0.001f, 0.18f) * (0.7f * n.next() + 0.6f * r(n) + 0.3f * sine(60, t));
       }},
      {"Wind", kLowRate, 2.0f, true,
       [r = Rumble(0.03f)](float t, float, Noise& n) mutable {
         // Swells once in the 2 s rendered, between 0.2 and 1 times the noise.
         return 2.5f * r(n) * (0.6f + 0.4f * sine(0.5f, t));
       }},
      {"Rain", kLowRate, 2.0f, true,
       [r = Rumble(0.5f)](float, float, Noise& n) mutable {
         // Noise runs from -1 to 1, so 0.25 percent of samples pass the threshold, about 28 drops
         // a second at this rate.
         const float drop = n.next() > 0.995f ? n.next() : 0.0f;
         return 0.35f * r(n) + 0.8f * drop;
       }},
      {"Win", kHighRate, 1.0f, false,
       [](float t, float, Noise&) {
         constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
         // Notes change every 0.2 s and the last one holds to the end: t = 0.5 plays note 2 with
         // local = 0.1.
         const int note = std::min(3, static_cast<int>(t / 0.2f));
         const float local = t - 0.2f * static_cast<float>(note);
         return envelope(local, 0.005f, note == 3 ? 0.35f : 0.12f) * sine(kNotes[note], t);
       }},
      {"Lost", kHighRate, 1.0f, false,
       [](float t, float, Noise&) {
         constexpr float kNotes[] = {392.0f, 349.23f, 311.13f, 261.63f};
         const int note = std::min(3, static_cast<int>(t / 0.22f));
         const float local = t - 0.22f * static_cast<float>(note);
         return envelope(local, 0.01f, note == 3 ? 0.4f : 0.15f) * (sine(kNotes[note], t) + 0.3f * sine(kNotes[note] / 2, t));
       }},
      {"Music", kLowRate, 8.0f, true,
       [](float t, float, Noise&) {
         // A calm forest tune: four bars of soft chords with a plucked line over them.
         constexpr float kRoots[] = {196.0f, 164.81f, 174.61f, 146.83f};
         constexpr float kLine[] = {392.0f, 440.0f, 493.88f, 587.33f, 523.25f, 493.88f, 440.0f, 392.0f};
         // At t = 5.3 the chord is bar 2 on 174.61 Hz and the pluck is step 5 on 493.88 Hz, 0.3 s
         // old.
         const int bar = std::min(3, static_cast<int>(t / 2.0f));
         const float root = kRoots[bar];
         const float pad = 0.18f * (sine(root, t) + 0.6f * sine(root * 1.25f, t) + 0.5f * sine(root * 1.5f, t));
         const int step = std::min(7, static_cast<int>(t / 1.0f));
         const float local = t - static_cast<float>(step);
         const float pluck = envelope(local, 0.004f, 0.6f) * 0.3f * sine(kLine[step], t);
         return pad + pluck;
       }},
      {"LuckyTap", kHighRate, 0.2f, false,
       [](float t, float, Noise&) {
         return envelope(t, 0.001f, 0.05f) * (sine(1568, t) + 0.5f * sine(2093, t) + 0.3f * sine(3136, t));
       }},
  };
}

std::vector<int16_t> render(Sound& sound) {
  // A fixed seed keeps the output repeatable; names of equal length share the same noise sequence.
  Noise noise(0x7157u + static_cast<uint32_t>(sound.name.size()));
  const size_t frames = static_cast<size_t>(sound.seconds * static_cast<float>(sound.rate));
  std::vector<float> wave(frames);
  for (size_t i = 0; i < frames; ++i)
    wave[i] = sound.sample(static_cast<float>(i) / static_cast<float>(sound.rate), sound.seconds, noise);
  if (sound.loops) {
    // Fade the tail into the head so noise beds loop without a click.
    const size_t fade = static_cast<size_t>(kLoopCrossfadeSeconds * static_cast<float>(sound.rate));
    // Output sample 0 equals the sample that follows the trimmed end, so the wrap is continuous.
    // One second at 11025 Hz loses 1653 of its samples and ends up about 0.85 s long.
    for (size_t i = 0; i < fade; ++i) {
      const float w = static_cast<float>(i) / static_cast<float>(fade);
      wave[i] = wave[i] * w + wave[frames - fade + i] * (1 - w);
    }
    wave.resize(frames - fade);
  }
  float peak = 0;
  for (float v : wave) peak = std::max(peak, std::fabs(v));
  // Measured after the crossfade, which can change the peak. Silence gets gain 0 instead of a
  // division by zero.
  const float gain = peak > 0 ? kPeak / peak : 0;
  std::vector<int16_t> out(wave.size());
  for (size_t i = 0; i < wave.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(wave[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : TH_ASSETS_DIR "/Sounds";
  std::filesystem::create_directories(dir);
  th::Log log;
  // One failed file doesn't stop the rest but makes the exit code 1.
  int failures = 0;
  for (Sound& sound : sounds()) {
    th::AudioClip clip(sound.name, render(sound), 1, sound.rate);
    const auto file = dir / (sound.name + ".wav");
    if (clip.saveWav(file, log))
      std::printf("%s  %.2f s\n", file.string().c_str(), static_cast<double>(clip.length()));
    else
      ++failures;
  }
  return failures == 0 ? 0 : 1;
}
