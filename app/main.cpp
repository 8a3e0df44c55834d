// timberhaul: the game. Opens a window when there is a display; --headless runs the demos.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "app/WindowLoop.h"
#include "app/Version.h"
#include "content/Content.h"
#include "content/ui/ShellTemplates.h"
#include "engine/core/World.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/Platform.h"
#include "engine/render/window/Window.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/stage/TruckTestRoute.h"

#ifdef __EMSCRIPTEN__
#include "app/PageLoop.h"
#endif

namespace {

// A signal handler may do very little, and setting a flag of this type is allowed. The frame loops
// poll it between frames.
volatile std::sig_atomic_t gStopRequested = 0;
void requestStop(int) { gStopRequested = 1; }

// Set once in main(), because the log sink printLine() receives only the line and cannot see the
// options.
bool gVerbose = false;

/// The terminal gets plain lines; debug detail only with --verbose.
void printLine(const th::LogLine& line) {
  if (line.level == th::LogLevel::Debug && !gVerbose) return;
  const char* prefix = line.level == th::LogLevel::Error ? "error: " : line.level == th::LogLevel::Warning ? "warning: " : "";
  std::printf("%s%s\n", prefix, th::withoutMarkup(line.text).c_str());
  std::fflush(stdout);
}

// For the headless frame loop. runWindow() tests the signal flag alone, since WindowLoop::frame()
// already reports a quit by the game.
bool stopRequested(th::World& world) {
  return gStopRequested != 0 || world.system<th::Platform>().quitRequested();
}

struct Demo {
  const char* name;
  /// The shell's demo watches rewarded videos, which only the desktop host plays.
  bool desktopHost;
  std::function<int(th::World&)> run;
};

const std::vector<Demo>& demos() {
  static const std::vector<Demo> all = {
      {"stage", false, [](th::World& w) { return content::runHeadlessDemo(w, std::cout); }},
      {"truck", false, [](th::World& w) { return game::runTruckTestRoute(w, std::cout); }},
      {"shell", true, [](th::World& w) { return content::ui::runShellDemo(w, std::cout); }},
  };
  return all;
}

/// Runs each chosen demo in a world of its own; each prints the host calls it made. Unless
/// --data-dir was given, saves go to a folder removed afterwards.
int runHeadlessDemos(const app::Options& options) {
  int failures = 0;
  for (const Demo& demo : demos()) {
    // With no names chosen every demo runs; otherwise the chosen ones still run in table order.
    if (!options.demos.empty() && std::find(options.demos.begin(), options.demos.end(), demo.name) == options.demos.end())
      continue;
    std::filesystem::path dataDir = options.dataDir;
    // The process id and demo name keep folders apart: process 412 gives
    // timberhaul-demo-412-truck. A folder given by the caller is shared by the demos instead.
    if (!options.dataDirGiven)
      dataDir = std::filesystem::temp_directory_path() / ("timberhaul-demo-" + std::to_string(::getpid()) + "-" + demo.name);
    std::printf("== demo: %s\n", demo.name);
    {
      // The inner block destroys the world before its folder is removed below.
      th::World world;
      world.log().setSink(printLine);
      std::unique_ptr<th::Host> host;
      if (!demo.desktopHost) host = std::make_unique<th::RecordingHost>();
      app::setUpGameWorld(world, app::GameSetupDef{dataDir, th::AudioSystem::Backend::Silent, std::move(host)});
      int code = demo.run(world);
      std::printf("== demo %s: %s\n", demo.name, code == 0 ? "ok" : "FAILED");
      failures += code == 0 ? 0 : 1;
      world.quit();
    }
    // Only a folder made up here is deleted. The error_code overload lets a failed removal pass
    // without throwing, so the remaining demos still run.
    if (!options.dataDirGiven) {
      std::error_code ec;
      std::filesystem::remove_all(dataDir, ec);
    }
  }
  return failures == 0 ? 0 : 1;
}

/// Plays the game headless for a fixed number of frames.
int runHeadlessFrames(th::World& world, const app::Options& options) {
  world.system<th::SceneManager>().loadScene(0);
  // The step is fixed however long a frame really takes: 50 fps gives 0.02 s. options.fps must not
  // be zero.
  const float frame = 1.0f / static_cast<float>(options.fps);
  // The stop test comes before each step, so a quit during the tenth frame ends the run after ten,
  // which still counts as success.
  for (int i = 0; i < options.frames && !stopRequested(world); ++i) world.step(frame);
  std::printf("headless run: %lld frames, %.1f s of game time\n", static_cast<long long>(world.time().frameCount),
              world.time().time);
  return 0;
}

#ifndef __EMSCRIPTEN__
// The loop keeps references to the world and the window, so it is local here and gone before
// main() calls world.quit().
int runWindow(th::World& world, th::Window& window, const app::Options& options, th::InputRecorder* replay) {
  app::WindowLoop loop(world, window, options, replay);
  while (gStopRequested == 0 && loop.frame()) {
  }
  return 0;
}
#endif

}  // namespace

// Refuses bad options, folders and recordings with exit code 2 before any world exists, then picks
// one way to run: demos, window, replay or a fixed number of frames.
int main(int argc, char** argv) {
  auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "timberhaul: %s\n%s", parsed.error.c_str(), app::kUsage);
    return 2;
  }
  const app::Options& options = parsed.options;
  gVerbose = options.verbose;
  if (options.help) {
    std::printf("%s", app::kUsage);
    return 0;
  }
  if (std::string error = app::checkFolders(options, th::Resources::defaultRoot()); !error.empty()) {
    std::fprintf(stderr, "timberhaul: %s\n", error.c_str());
    return 2;
  }
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);

  // A recording that cannot be played is refused before any window opens.
  std::optional<th::InputRecording> recording;
  if (options.replay) {
    th::RecordingRead read = th::readRecording(*options.replay, app::kGameVersion);
    if (!read.recording) {
      std::fprintf(stderr, "timberhaul: cannot replay %s: %s\n", options.replay->c_str(), read.error.c_str());
      return 2;
    }
    recording = std::move(read.recording);
  }
  if (options.record) {
    // Made absolute first because a bare name has no parent path: run.rec started in /tmp/play
    // becomes /tmp/play/run.rec, whose folder can be checked.
    const std::filesystem::path folder = std::filesystem::absolute(*options.record).parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
      std::fprintf(stderr, "timberhaul: cannot record to %s: the folder %s does not exist\n", options.record->c_str(),
                   folder.c_str());
      return 2;
    }
  }

  if (options.headless && options.frames == 0 && !recording) return runHeadlessDemos(options);

  // Held by pointer so that the page can take ownership; the reference stays valid after that move
  // because the world itself does not move.
  auto worldOwner = std::make_unique<th::World>();
  th::World& world = *worldOwner;
  world.log().setSink(printLine);
  std::unique_ptr<th::Window> window;
  if (!options.headless) {
    window = th::Window::open(th::WindowDef{}, world.log());
    if (!window) world.log().warning("No window could be opened; running headless");
  }
  // Without a window nobody can watch a video or close a toast: play against the recording host.
  std::unique_ptr<th::Host> host;
  if (!window) host = std::make_unique<th::RecordingHost>();
  app::setUpGameWorld(world, app::GameSetupDef{options.dataDir, th::AudioSystem::Backend::Automatic, std::move(host)});
  // Null unless a recording was read, which is how the branches below tell a replay from ordinary
  // play.
  th::InputRecorder* replay = recording ? &app::startReplay(world, std::move(*recording)) : nullptr;
  if (options.record) app::startRecording(world, *options.record);
  int code = 0;
  if (window) {
#ifdef __EMSCRIPTEN__
    // The page draws a frame whenever the browser asks for one; the game outlives main().
    app::runInPage(std::move(worldOwner), std::move(window), options, replay);
    return 0;
#else
    code = runWindow(world, *window, options, replay);
#endif
  } else if (replay) {
    // Tested before options.frames, so a headless replay wins over a frame count.
    code = app::runHeadlessReplay(world, *replay, options.fps);
  } else if (options.frames > 0) {
    code = runHeadlessFrames(world, options);
  } else {
    // Reached when a window was wanted but none opened, with no replay and no frame count. This
    // world is closed unplayed, and each demo builds its own.
    world.quit();
    return runHeadlessDemos(options);
  }
  world.quit();
  return code;
}
