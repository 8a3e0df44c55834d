/*
 * Checks the command line in two stages: parsing, which turns arguments into options or an error
 * text, and the folder check, which looks at the real file system. An empty error means success in
 * both. Error cases compare only a fragment of the message, so its wording can change around that.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Options.h"

namespace {

TEST(Options, ParsesEveryFlag) {
  auto parsed = app::parseOptions({"--headless", "--autopilot", "--frames", "30", "--data-dir", "/tmp/th",
                                   "--screenshot-dir", "shots"});
  // Parsing must have succeeded before the optional paths below are dereferenced, so this stops
  // the test at once.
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
  EXPECT_TRUE(replay.options.fpsGiven);
  // `fpsGiven` tells a rate that was asked for from one left at its default, which the number
  // alone could not.
  EXPECT_FALSE(app::parseOptions({}).options.fpsGiven);
  EXPECT_EQ(app::parseOptions({"--record", "out.inputs"}).options.record->string(), "out.inputs");
}

TEST(Options, ScreenshotWithoutFramesTakesADefault) {
  auto parsed = app::parseOptions({"--screenshot", "a.png"});
  EXPECT_EQ(parsed.options.screenshot->string(), "a.png");
  // Only a positive count is required, so the default can change without touching this test.
  EXPECT_GT(parsed.options.frames, 0);
}

TEST(Options, BadInputIsReportedNotGuessed) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  // The cases cover a missing value, an empty one, text in place of a number and numbers out of
  // range. A missing folder and an empty one must give the same message, and -3 is refused in the
  // same words as "ten".
  for (const Case& c : {Case{{"--frames"}, "needs a number"}, Case{{"--frames", "ten"}, "whole number"},
                        Case{{"--frames", "-3"}, "whole number"}, Case{{"--fly"}, "unknown option"},
                        Case{{"--data-dir"}, "needs a folder"}, Case{{"--data-dir", ""}, "needs a folder"},
                        Case{{"--screenshot", ""}, "needs a file name"}, Case{{"--fps", "0"}, "1 to 1000"},
                        Case{{"--fps", "60.5"}, "1 to 1000"}, Case{{"--replay"}, "needs a file name"},
                        Case{{"--record", "a", "--replay", "b"}, "cannot be used together"}}) {
    auto parsed = app::parseOptions(c.args);
    EXPECT_NE(parsed.error.find(c.fragment), std::string::npos) << parsed.error;
  }
}

/// A scratch folder with a file in it and a copy of the assets' one required file.
class Folders : public ::testing::Test {
protected:
  // Creating the assets folder creates the root above it as well, so the plain file can be written
  // straight into it.
  Folders() {
    std::filesystem::create_directories(assets);
    std::ofstream(assets / "lang.xml") << "<lang/>";
    std::ofstream(file) << "not a folder";
  }
  ~Folders() override { std::filesystem::remove_all(root); }
  // Options come from the parser instead of being filled in by hand, so they are in the state a
  // real command line leaves.
  app::Options withDataDir(const std::filesystem::path& dir) {
    auto parsed = app::parseOptions({"--data-dir", dir.string()});
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
  }

  // The root must be declared before the two paths built from it, since members are initialised in
  // this order. The process id keeps test processes running at the same time apart.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("th-folders-" + std::to_string(::getpid()));
  std::filesystem::path assets = root / "assets";
  std::filesystem::path file = root / "file";
};

TEST_F(Folders, BadFoldersAreNamedBeforeTheRunStarts) {
  struct Case {
    app::Options options;
    std::filesystem::path assets;
    const char* fragment;
  };
  // The data folder is good here, so the screenshot folder is the only thing left to complain
  // about.
  app::Options shotsInAFile = withDataDir(root / "saves");
  shotsInAFile.screenshotDir = file;
  // Each case has one fault. In the second, the parent of "saves" is a plain file, so the folder
  // cannot be created beneath it.
  const Case cases[] = {
      {withDataDir(file), assets, "is a file, not a folder"},
      {withDataDir(file / "saves"), assets, "cannot be made"},
      {withDataDir(root / "saves"), root / "nowhere", "no game assets"},
      {shotsInAFile, assets, "screenshot folder"},
  };
  for (const Case& c : cases) {
    const std::string error = app::checkFolders(c.options, c.assets);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

TEST_F(Folders, ANewDataFolderAndDemosWithTheirOwnFolderPass) {
  // Neither "new" nor "saves" exists yet, so a data folder missing at several levels is accepted.
  EXPECT_EQ(app::checkFolders(withDataDir(root / "new" / "saves"), assets), "");
  app::Options demos = app::parseOptions({"--headless"}).options;
  demos.dataDir = file;  // unused: the demos keep their saves in a temporary folder
  // The same path is refused above when it is given with --data-dir.
  EXPECT_EQ(app::checkFolders(demos, assets), "");
}

}  // namespace
