/*
 * Starts the real game binary through a shell with bad arguments or a bad environment, and checks
 * its exit code and both output streams. Each run's output goes to files in a scratch folder,
 * which are read back before the folder is removed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it's
// becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs the game binary without a display, as a player's shell would; a run that goes on is cut at 60 s.
GameRun runGame(const std::vector<std::string>& args, const std::string& environment = "") {
  const auto dir = std::filesystem::temp_directory_path() / ("th-cli-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The environment text goes in unquoted so that `env` reads it as NAME=value; a value with
  // spaces would be split.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " timeout 60 " + quoted(TH_GAME_BINARY);
  for (const auto& a : args) command += " " + quoted(a);
  command += " >" + quoted((dir / "out").string()) + " 2>" + quoted((dir / "err").string());
  const int status = std::system(command.c_str());
  // A run cut by `timeout` exits with 124, and -1 stands for a shell that did not exit normally,
  // so neither can pass for the expected 2.
  GameRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out"), slurp(dir / "err")};
  std::filesystem::remove_all(dir);
  return run;
}

TEST(CommandLine, EachBadRunEndsWithOneMessageAndExitCodeTwoBeforeAnythingRuns) {
  const auto file = std::filesystem::temp_directory_path() / ("th-cli-file-" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // first run.
  std::ofstream(file) << "x";
  struct Case {
    std::vector<std::string> args;
    std::string environment;
    const char* message;
  };
  const Case cases[] = {
      {{"--data-dir", ""}, "", "--data-dir needs a folder"},
      {{"--data-dir", file.string(), "--headless", "--frames", "1"}, "", "is a file, not a folder"},
      {{"--headless", "--frames", "1"}, "TH_ASSETS_DIR=/nonexistent/assets", "no game assets"},
      {{"--fly"}, "", "unknown option"},
  };
  for (const Case& c : cases) {
    const GameRun run = runGame(c.args, c.environment);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_EQ(run.err.rfind(std::string("timberhaul: "), 0), 0u) << run.err;
    // Only the first line of the error output is searched; without a newline the whole text is.
    EXPECT_NE(run.err.substr(0, run.err.find('\n')).find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing ran: " << run.out;
  }
  std::filesystem::remove(file);
}

}  // namespace
