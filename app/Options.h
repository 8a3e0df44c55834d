#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The command line of `timberhaul`.
struct Options {
  bool headless = false;
  bool autopilot = false;
  /// Debug lines go to the terminal too.
  bool verbose = false;
  /// Write a PNG of the window after `frames` frames.
  std::optional<std::filesystem::path> screenshot;
  /// Folder for the autopilot's screenshots.
  std::optional<std::filesystem::path> screenshotDir;
  /// Frames to run (0: until the window closes; the headless runner picks its own length).
  int frames = 0;
  std::filesystem::path dataDir;
  /// True when --data-dir was given (headless demos otherwise keep their saves in a temporary folder).
  bool dataDirGiven = false;
  /// Headless demos to run: "stage", "truck", "shell"; empty runs them all.
  std::vector<std::string> demos;
  /// Write the player's inputs of the next level scene to this file.
  std::optional<std::filesystem::path> record;
  /// Play this recording back (headless with --headless).
  std::optional<std::filesystem::path> replay;
  /// Frames per second of the headless runs; in the page, when given, the most it draws.
  int fps = 60;
  bool fpsGiven = false;
  bool help = false;
};

/// Parses the arguments (without the program name); an unknown or incomplete one is an error.
/// Returns the options, or the error text.
struct ParsedOptions {
  Options options;
  std::string error;
};
ParsedOptions parseOptions(const std::vector<std::string>& args);

/// Checks, before any window opens, the folders a run relies on: the data folder (unless the
/// headless demos keep their saves in a temporary one) must be, or be creatable as, a writable
/// folder, the screenshot folder must not be a file, and `assets` must hold the game's files.
/// Returns the error text, or "" when the run can go on.
std::string checkFolders(const Options& options, const std::filesystem::path& assets);

extern const char* const kUsage;

}  // namespace app
