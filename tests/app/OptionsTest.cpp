#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ParsesEveryFlag) {
  auto parsed = app::parseOptions({"--headless", "--autopilot", "--frames", "30", "--data-dir", "/tmp/th",
                                   "--screenshot-dir", "shots"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_TRUE(parsed.options.autopilot);
  EXPECT_EQ(parsed.options.frames, 30);
  EXPECT_EQ(parsed.options.dataDir, "/tmp/th");
  EXPECT_EQ(parsed.options.screenshotDir->string(), "shots");
  auto replay = app::parseOptions({"--replay", "run.inputs", "--fps", "144"});
  ASSERT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replay->string(), "run.inputs");
  EXPECT_EQ(replay.options.fps, 144);
  EXPECT_EQ(app::parseOptions({"--record", "out.inputs"}).options.record->string(), "out.inputs");
}

TEST(Options, ScreenshotWithoutFramesTakesADefault) {
  auto parsed = app::parseOptions({"--screenshot", "a.png"});
  EXPECT_EQ(parsed.options.screenshot->string(), "a.png");
  EXPECT_GT(parsed.options.frames, 0);
}

TEST(Options, BadInputIsReportedNotGuessed) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  for (const Case& c : {Case{{"--frames"}, "needs a number"}, Case{{"--frames", "ten"}, "whole number"},
                        Case{{"--frames", "-3"}, "whole number"}, Case{{"--fly"}, "unknown option"},
                        Case{{"--data-dir"}, "needs a folder"}, Case{{"--fps", "0"}, "1 to 1000"},
                        Case{{"--fps", "60.5"}, "1 to 1000"}, Case{{"--replay"}, "needs a file name"},
                        Case{{"--record", "a", "--replay", "b"}, "cannot be used together"}}) {
    auto parsed = app::parseOptions(c.args);
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
}

}  // namespace
