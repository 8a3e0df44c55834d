/*
 * Checks how audio sources keep time, how loud they are heard and how clips are read and written.
 * Almost all of it runs on the silent backend: playback advances when the world steps, so
 * positions can be computed exactly and no sound device is needed. The fixture's tests make short
 * clips in memory, step a number of 0.1 s frames and compare play state and time. The file tests
 * write to temporary folders and read back through the same loader, and the last test lets the
 * system choose its backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace th {
namespace {

constexpr int kRate = 1000;
// Long frames keep the sums simple: the expected time is the frame count times 0.1, times the
// pitch.
constexpr float kFrame = 0.1f;

AudioClipPtr toneClip(float seconds) {
  // One channel at 1000 samples a second, so 0.25 s makes 250 samples. Their value is constant
  // because the tests look at time and gain, not at the sound.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate), 1000);
  return std::make_shared<const AudioClip>("tone", std::move(samples), 1, kRate);
}

class AudioWorld : public ::testing::Test {
protected:
  // `world` must be declared before `audio`: members are initialised in declaration order, and the
  // reference comes from a system added to the world.
  AudioWorld() : audio(world.addSystem<AudioSystem>(world.log(), AudioSystem::Backend::Silent)) {}
  // Accepts a null clip, for sources that play one-shots alone or nothing. The world owns the
  // source it returns.
  AudioSource& makeSource(AudioClipPtr clip) {
    auto& source = world.createObject("Speaker").addComponent<AudioSource>();
    source.setClip(std::move(clip));
    return source;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  World world;
  AudioSystem& audio;
};

TEST_F(AudioWorld, NonLoopingSourceStopsAfterItsLengthTimesPitch) {
  AudioSource& source = makeSource(toneClip(1.0f));
  source.setPitch(2.0f);
  source.play();
  // Four frames at double pitch cover 4 x 0.1 x 2 = 0.8 s of the clip. Two more would reach 1.2 s,
  // past its end, so the source stops and its time goes back to 0.
  run(4);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.8f, 1e-4f);
  run(2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioWorld, LoopingSourceWrapsItsTime) {
  AudioSource& source = makeSource(toneClip(0.25f));
  source.setLoop(true);
  source.play();
  // 0.3 s played on a 0.25 s clip leaves 0.05 s after the wrap.
  run(3);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.05f, 1e-4f);
}

TEST_F(AudioWorld, PauseHoldsTimeAndUnpauseGoesOn) {
  AudioSource& source = makeSource(toneClip(1.0f));
  source.play();
  run(2);
  source.pause();
  // Five frames pass while paused, yet the time stays at the 0.2 s reached before.
  run(5);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
  source.unPause();
  run(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
  // Unlike unPause, play starts from the beginning.
  source.play();
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioWorld, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
  AudioSource& game = makeSource(toneClip(1.0f));
  AudioSource& music = makeSource(toneClip(1.0f));
  music.setIgnoreListenerPause(true);
  game.play();
  music.play();
  // Set before any frame has run, so the held source must still be at 0 three frames later while
  // the other has reached 0.3 s.
  audio.setListenerPaused(true);
  run(3);
  EXPECT_FLOAT_EQ(game.time(), 0.0f);
  EXPECT_TRUE(game.isPlaying()) << "the listener pause holds a source, it does not stop it";
  EXPECT_NEAR(music.time(), 0.3f, 1e-4f);
  audio.setListenerPaused(false);
  run(1);
  EXPECT_NEAR(game.time(), 0.1f, 1e-4f);
}

TEST_F(AudioWorld, OneShotsPlayBesideTheClipAndEndOnTheirOwn) {
  AudioSource& source = makeSource(nullptr);
  source.playOneShot(toneClip(0.15f));
  source.playOneShot(toneClip(0.35f), 0.5f);
  // isPlaying speaks of the source's own clip; one-shots are counted apart and need no clip on the
  // source.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.oneShotCount(), 2u);
  // After 0.2 s the 0.15 s shot has ended and the 0.35 s one goes on; after 0.4 s both are gone.
  // The lengths fall between frame ends, so rounding cannot shift the result.
  run(2);
  EXPECT_EQ(source.oneShotCount(), 1u);
  run(2);
  EXPECT_EQ(source.oneShotCount(), 0u);
}

TEST_F(AudioWorld, EmptyClipAndDisabledSourceDoNotPlay) {
  AudioSource& none = makeSource(nullptr);
  none.play();
  EXPECT_FALSE(none.isPlaying());
  AudioSource& source = makeSource(toneClip(1.0f));
  source.play();
  // Disabling stops playback at once, and enabling again does not resume it, even after a frame.
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.setEnabled(true);
  run(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioWorld, PlayOnAwakeStartsWhenEnabled) {
  GameObject& object = world.createObject("Music");
  // Made inactive first, so that the clip and the flag are in place before the object wakes.
  // Activation then starts the sound without a step.
  object.setActive(false);
  auto& source = object.addComponent<AudioSource>();
  source.setClip(toneClip(1.0f));
  source.setPlayOnAwake(true);
  EXPECT_FALSE(source.isPlaying());
  object.setActive(true);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioWorld, GainFallsWithDistanceByTheSpatialBlend) {
  AudioSource& source = makeSource(toneClip(1.0f));
  source.setVolume(0.8f);
  source.setMinDistance(5);
  source.setMaxDistance(20);
  struct Case {
    float blend, distance, gain;
  };
  const Case cases[] = {
      {0.0f, 100.0f, 0.8f},   // plain sound: distance does not matter
      {1.0f, 3.0f, 0.8f},     // inside the minimum distance
      {1.0f, 10.0f, 0.4f},    // min / distance
      {1.0f, 400.0f, 0.2f},   // held at the maximum distance
      {0.5f, 10.0f, 0.6f},    // halfway between plain and positional
  };
  // The positional gain is volume x minimum / distance, with the distance held between 5 and 20.
  // At 10 that is 0.8 x 5 / 10 = 0.4, and at 400 it is 0.8 x 5 / 20 = 0.2. The blend mixes it with
  // the plain volume: half of each at 10 gives (0.8 + 0.4) / 2 = 0.6.
  for (const Case& c : cases) {
    source.setSpatialBlend(c.blend);
    source.transform().setPosition({0, 0, c.distance});
    EXPECT_NEAR(source.gainAt(Vector3::zero()), c.gain, 1e-4f) << c.blend << " at " << c.distance;
  }
  // Mute wins over volume, blend and distance.
  source.setMute(true);
  EXPECT_FLOAT_EQ(source.gainAt(Vector3::zero()), 0.0f);
}

TEST_F(AudioWorld, ListenerObjectIsWhereSoundIsHeardFrom) {
  EXPECT_EQ(audio.listenerPosition(), Vector3::zero());
  GameObject& ears = world.createObject("Camera");
  ears.transform().setPosition({3, 2, 1});
  ears.addComponent<AudioListener>();
  EXPECT_EQ(audio.listenerPosition(), (Vector3{3, 2, 1}));
  // An inactive listener no longer counts, so the position falls back to the origin, as with no
  // listener at all.
  ears.setActive(false);
  EXPECT_EQ(audio.listenerPosition(), Vector3::zero());
}

TEST_F(AudioWorld, CopiedSourceKeepsSettingsButNotPlayState) {
  AudioSource& source = makeSource(toneClip(1.0f));
  source.setVolume(0.3f);
  source.setLoop(true);
  source.setSpatialBlend(1);
  source.play();
  GameObject& copy = world.instantiate(source.gameObject());
  auto* copied = copy.getComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
  EXPECT_TRUE(copied->loop());
  EXPECT_FLOAT_EQ(copied->spatialBlend(), 1.0f);
  // Compares pointers: the copy shares the clip and does not duplicate its samples.
  EXPECT_EQ(copied->clip(), source.clip());
  EXPECT_FALSE(copied->isPlaying());
}

TEST(AudioClipFiles, WavRoundTripKeepsSamplesAndLength) {
  Log log;
  const auto dir = std::filesystem::temp_directory_path() / "th_audio_test";
  std::filesystem::create_directories(dir);
  // Two channels make the six values three frames, hence a length of 3 / 8000 s. The largest and
  // smallest 16-bit values are included to show that neither end is clipped.
  AudioClip clip("beep", {0, 1000, -1000, 32767, -32768, 5}, 2, 8000);
  ASSERT_TRUE(clip.saveWav(dir / "beep.wav", log));
  auto loaded = AudioClip::loadWav(dir / "beep.wav", log);
  EXPECT_EQ(loaded->samples(), clip.samples());
  EXPECT_EQ(loaded->channels(), 2);
  EXPECT_EQ(loaded->frequency(), 8000);
  EXPECT_FLOAT_EQ(loaded->length(), 3.0f / 8000.0f);
  EXPECT_EQ(loaded->name(), "beep");
  std::filesystem::remove_all(dir);
}

TEST(AudioClipFiles, BadFilesAreLoggedErrorsAndEmptyClips) {
  Log log;
  const auto dir = std::filesystem::temp_directory_path() / "th_audio_bad";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "junk.wav") << "this is not a sound";
  // The length is given because the text contains zero bytes, at which the string would otherwise
  // end. The file stops right after the name of its format chunk.
  std::string truncated("RIFF\x10\0\0\0WAVEfmt ", 16);
  std::ofstream(dir / "short.wav", std::ios::binary) << truncated;
  for (const char* name : {"missing.wav", "junk.wav", "short.wav"}) {
    // Cleared for each file, so the message found below must come from this load.
    log.clear();
    auto clip = AudioClip::loadWav(dir / name, log);
    // A failed load still returns a clip object, an empty one, so callers need not test for null.
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->empty()) << name;
    EXPECT_TRUE(log.contains(name)) << name;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(AudioWorld, ClipsLoadByResourcePathOnce) {
  auto button = audio.loadClip("Sounds/Button");
  ASSERT_FALSE(button->empty()) << "assets/Sounds/Button.wav is one of our committed sounds";
  EXPECT_GT(button->length(), 0.0f);
  // The same pointer comes back, so a second request reuses the loaded clip.
  EXPECT_EQ(audio.loadClip("Sounds/Button"), button);
  auto missing = audio.loadClip("Sounds/NoSuchSound");
  EXPECT_TRUE(missing->empty());
  EXPECT_TRUE(world.log().contains("NoSuchSound"));
}

TEST(AudioDevice, AutomaticBackendRunsWithoutSoundHardware) {
  World world;
  // No backend is named here, so the system picks one by itself.
  world.addSystem<AudioSystem>(world.log());
  auto& source = world.createObject("Speaker").addComponent<AudioSource>();
  source.setClip(toneClip(0.15f));
  source.setSpatialBlend(1);
  source.play();
  // The 0.15 s clip is still playing after one frame of 0.1 s and is over after the second.
  world.step(kFrame);
  EXPECT_TRUE(source.isPlaying());
  world.step(kFrame);
  EXPECT_FALSE(source.isPlaying()) << "device or not, timing is the engine's own";
}

}  // namespace
}  // namespace th
