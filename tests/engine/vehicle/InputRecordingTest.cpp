/*
 * Checks that an input recording survives encoding and decoding unchanged, that damaged or
 * mismatched text is refused with a telling message, and that the writer puts a file at its final
 * path only when finished. The tests share the data made by sample(). Decoding and reading both
 * return a RecordingRead, whose recording is empty on failure and whose error then holds the
 * reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/vehicle/InputRecording.h"
#include "tests/support/TestWorld.h"

namespace th::testing {
namespace {

constexpr const char* kVersion = "1.2.3";

// Builds a recording whose values are hard to carry through text, so that a lossy or careless
// format fails the round trip.
InputRecording sample() {
  InputRecording r;
  r.header.gameVersion = kVersion;
  // Above 2147483647, so it does not fit a signed 32-bit integer.
  r.header.seed = 4000000000u;
  r.header.level = 3;
  r.header.stage = 2;
  RecordedStep idle;
  idle.input.tilt = {0, 0, -1};
  RecordedStep driving;
  driving.input.keys = {"left ctrl", "w"};
  // -0.333333343 needs all nine significant digits to come back as the same float.
  driving.input.axes = {{"gas", 0.1f}, {"steer", -0.333333343f}};
  driving.input.tilt = {0.123456789f, -1e-7f, -0.99f};
  driving.input.pointers = {{0, {640.5f, 360.25f}}, {101, {3, 4}}};
  // The last name holds punctuation that a text format may use for its own marks, such as the |
  // that follows the keys, and it must come back whole.
  driving.controls = {{"GasPedal", ControlState::Kind::Pedal, 0, true},
                      {"Steering Wheel", ControlState::Kind::Wheel, -123.456f, true},
                      {"Gear:Lever;1|%", ControlState::Kind::Slider, 2.7f, false}};
  // Idle comes again after driving, so keys, axes and controls must also be seen to clear.
  r.steps = {idle, driving, idle};
  return r;
}

TEST(InputRecording, RoundTripsEveryValueExactly) {
  const InputRecording r = sample();
  const RecordingRead read = decodeRecording(encodeRecording(r), kVersion);
  ASSERT_TRUE(read.recording) << read.error;
  EXPECT_EQ(read.recording->header.seed, r.header.seed);
  EXPECT_EQ(read.recording->header.level, 3);
  EXPECT_EQ(read.recording->header.stage, 2);
  EXPECT_EQ(read.recording->steps, r.steps);
}

TEST(InputRecording, RefusesDamagedAndForeignFilesWithAReason) {
  const std::string good = encodeRecording(sample());
  // Changes the first match in a copy of the good text. If the encoding no longer holds `from`,
  // replace() throws, so a case cannot pass with undamaged text.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // The changed value and key keep the text's length and shape, which leaves the checksum to find
  // them.
  const Case cases[] = {
      {"empty", "", "not a Timberhaul input recording"},
      {"foreign", "{\"some\": \"json\"}\n", "not a Timberhaul input recording"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"a changed value", replaced("640.5", "641.5"), "checksum"},
      {"a changed key", replaced(",w|", ",s|"), "checksum"},
      {"a newer format", replaced("timberhaul-inputs 1", "timberhaul-inputs 2"), "format version 2"},
      {"a bad end line", replaced("end 3 ", "end x "), "end line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordingRead read = decodeRecording(c.text, kVersion);
    EXPECT_FALSE(read.recording);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
  }
  // The text is intact here; only the expected game version differs, and the message names the
  // version that made it.
  const RecordingRead other = decodeRecording(good, "9.9");
  EXPECT_FALSE(other.recording);
  EXPECT_NE(other.error.find("game version 1.2.3"), std::string::npos) << other.error;
}

TEST(InputRecording, WriterLeavesOnlyARefusedPartFileUntilFinished) {
  TestWorld tw;
  const std::filesystem::path file = tw.dataDir / "run.inputs";
  const InputRecording r = sample();
  std::string error;
  {
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(file, r.header, error)) << error;
    for (const RecordedStep& step : r.steps) writer.add(step);
    // Dropped without finish(), as on a crash.
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  std::filesystem::path part = file;
  // += appends to the file name, giving run.inputs.part, where /= would name a child of
  // run.inputs.
  part += ".part";
  EXPECT_FALSE(readRecording(part, kVersion).recording);

  RecordingWriter writer;
  // Opening the same path must work again after the abandoned attempt.
  ASSERT_TRUE(writer.open(file, r.header, error)) << error;
  for (const RecordedStep& step : r.steps) writer.add(step);
  ASSERT_TRUE(writer.finish(error)) << error;
  const RecordingRead read = readRecording(file, kVersion);
  ASSERT_TRUE(read.recording) << read.error;
  EXPECT_EQ(read.recording->steps, r.steps);
  // A missing file is reported as a failed read, like a damaged one.
  EXPECT_FALSE(readRecording(tw.dataDir / "missing.inputs", kVersion).recording);
}

}  // namespace
}  // namespace th::testing
