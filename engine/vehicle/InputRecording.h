#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/Input.h"

namespace th {

/// One on-screen control as the player left it: a pedal or steering button (held), the steering
/// wheel (angle and held) or a slider (its value). `key` names it within its scene.
struct ControlState {
  enum class Kind : char { Pedal = 'p', Wheel = 'w', Slider = 's' };
  std::string key;
  Kind kind = Kind::Pedal;
  float value = 0;
  bool held = false;
  bool operator==(const ControlState&) const = default;
};

/// What the player did for one fixed step: the input held and the controls it moved.
struct RecordedStep {
  InputSnapshot input;
  std::vector<ControlState> controls;
  bool operator==(const RecordedStep&) const = default;
};

/// What a recording was made of.
struct RecordingHeader {
  static constexpr int kFormatVersion = 1;
  int formatVersion = kFormatVersion;
  std::string gameVersion;
  uint32_t seed = 0;
  /// Build position of the level scene and the stage it opened at.
  int level = 0;
  int stage = 0;
};

struct InputRecording {
  RecordingHeader header;
  std::vector<RecordedStep> steps;
};

/// The text of a recording: a header, one line per fixed step, and an end line with the step
/// count and a checksum of everything before it.
std::string encodeRecording(const InputRecording& recording);
/// Reads a recording made by this game at `gameVersion`. A file that is not a recording, comes
/// from another format or game version, is cut short or was changed gives an error text.
struct RecordingRead {
  std::optional<InputRecording> recording;
  std::string error;
};
RecordingRead decodeRecording(std::string_view text, std::string_view gameVersion);
RecordingRead readRecording(const std::filesystem::path& file, std::string_view gameVersion);

/// Writes a recording as it is made: steps go to FILE.part, flushed every second of play, and
/// finish() adds the end line and renames it to FILE, so a crash leaves a file that is refused
/// rather than a short one that plays.
class RecordingWriter {
public:
  /// False (with `error` set) when the file cannot be made.
  bool open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error);
  void add(const RecordedStep& step);
  /// Returns false (with `error`) when the file could not be completed.
  bool finish(std::string& error);
  bool isOpen() const { return out_.is_open(); }
  size_t steps() const { return steps_; }

private:
  std::filesystem::path file_, part_;
  std::ofstream out_;
  uint64_t hash_ = 0;
  size_t steps_ = 0;
};

/// Records or plays back the player's input per fixed step while a level scene shows: at the
/// start of each step (before anything acts on the bodies) it takes, or puts back, the keys, axes,
/// tilt and pointers and every on-screen pedal, steering wheel and slider of the scene. Recording
/// starts with the first step of a level scene (the world's random source is seeded then) and
/// ends when that scene is left or the game quits; a replay starts likewise in the recorded level
/// and, after its last step, lets go of everything.
class InputRecorder final : public System {
public:
  /// True while `buildIndex` is a level scene.
  using LevelTest = std::function<bool(World&, int buildIndex)>;
  /// The stage the level scene showing opened at.
  using StageOf = std::function<int(World&)>;

  static InputRecorder& record(World& world, std::filesystem::path file, RecordingHeader header, LevelTest isLevel,
                               StageOf stageOf);
  static InputRecorder& replay(World& world, InputRecording recording);

  /// Steps recorded or played so far.
  size_t stepsDone() const { return step_; }
  /// True once a replay has played its last step, or a recording was written.
  bool done() const { return done_; }

  /// Ends now: a recording is written, a replay plays no further steps.
  void stop(World& world);

  void beginFixedStep(World& world) override;
  void applicationQuit(World& world) override;

  /// The scene's controls as they stand, in a stable order.
  static std::vector<ControlState> captureControls(World& world);
  /// Puts the controls of the scene where `controls` says; unknown keys are skipped.
  static void applyControls(World& world, const std::vector<ControlState>& controls);

  InputRecorder() = default;

private:
  enum class Mode { Record, Replay };
  void finishRecording(World& world);

  Mode mode_ = Mode::Record;
  std::filesystem::path file_;
  RecordingHeader header_;
  LevelTest isLevel_;
  StageOf stageOf_;
  RecordingWriter writer_;
  InputRecording replay_;
  /// Handle of the level scene being recorded or replayed; 0 before it starts.
  int sceneHandle_ = 0;
  size_t step_ = 0;
  bool done_ = false;
};

}  // namespace th
