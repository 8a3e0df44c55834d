/*
 * Turns the command line into Options and then checks the folders they name. parseOptions sets the
 * defaults, lets each argument override them, and settles what depends on several options only
 * after the last one, so their order on the command line does not matter. Both public functions
 * report a problem as text, where an empty string means success. checkFolders expects options that
 * parsed without an error.
 */
#include "app/Options.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <system_error>

#include "engine/prefs/PrefStore.h"

namespace app {

const char* const kUsage =
    "usage: timberhaul [options]\n"
    "  --headless            run without a window\n"
    "  --autopilot           let the autopilot drive the demo stage\n"
    "  --screenshot FILE     write a PNG after --frames frames\n"
    "  --screenshot-dir DIR  where the autopilot writes its screenshots\n"
    "  --frames N            run N frames, then quit\n"
    "  --data-dir DIR        keep saves in DIR (default: $XDG_DATA_HOME/timberhaul)\n"
    "  --demo NAME           headless demo to run: stage, truck or shell (repeatable; default all)\n"
    "  --verbose             also print the debug lines\n"
    "  --record FILE         write the inputs of the next stage played to FILE\n"
    "  --replay FILE         play a recorded stage back (with --headless: print its result)\n"
    "  --fps N               frames per second of headless runs (1..1000, default 60);\n"
    "                        in the browser, the most frames a second it draws\n"
    "  --help                this text\n";

namespace {
// Takes the whole text as a decimal number or refuses it: "60" passes, while "60x", "+5", " 5", an
// empty text and a number too big for int fail. out is written only on success, so the default
// survives a refusal.
bool wholeNumber(const std::string& text, int lo, int hi, int& out) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}
}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
#ifdef __EMSCRIPTEN__
  // web/store.js mounts the browser's persistent storage there before main runs.
  o.dataDir = "/data";
#else
  // Set before the loop so that --data-dir can replace it.
  o.dataDir = th::defaultDataFolder();
#endif
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the argument after the current one and moves i past it, so the loop does not read it
    // as an option. An empty argument counts as missing. Whatever else follows is taken as it
    // stands: after --record, even "--fps" is a file name.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        parsed.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--screenshot") {
      if (auto* v = value("a file name")) o.screenshot = *v;
    } else if (a == "--screenshot-dir") {
      if (auto* v = value("a folder")) o.screenshotDir = *v;
    } else if (a == "--data-dir") {
      if (auto* v = value("a folder")) {
        o.dataDir = *v;
        o.dataDirGiven = true;
      }
    } else if (a == "--demo") {
      if (auto* v = value("a name")) {
        if (*v != "stage" && *v != "truck" && *v != "shell") parsed.error = "--demo takes stage, truck or shell, not \"" + *v + "\"";
        o.demos.push_back(*v);
      }
    } else if (a == "--record") {
      if (auto* v = value("a file name")) o.record = *v;
    } else if (a == "--replay") {
      if (auto* v = value("a file name")) o.replay = *v;
    } else if (a == "--fps") {
      // When the number is missing, v is null and the error set by value is kept.
      if (auto* v = value("a number"); v && !wholeNumber(*v, 1, 1000, o.fps))
        parsed.error = "--fps needs a whole number from 1 to 1000, not \"" + *v + "\"";
      o.fpsGiven = true;
    } else if (a == "--frames") {
      // Zero is accepted and means the same as leaving the option out.
      if (auto* v = value("a number"); v && !wholeNumber(*v, 0, std::numeric_limits<int>::max(), o.frames))
        parsed.error = "--frames needs a whole number, not \"" + *v + "\"";
    } else {
      parsed.error = "unknown option \"" + a + "\"";
    }
    // The branches above report only through parsed.error, so this test ends the parse at the
    // first problem, before a later one could replace its text.
    if (!parsed.error.empty()) return parsed;
  }
  // A screenshot is tied to a frame number, so without one, or with --frames 0, it is taken at
  // frame 120.
  if (o.screenshot && o.frames == 0) o.frames = 120;
  if (o.record && o.replay) parsed.error = "--record and --replay cannot be used together";
  if (o.record && o.record->empty()) parsed.error = "--record needs a file name";
  return parsed;
}

namespace {

/// The folder itself when it exists, else its nearest existing parent (which the save creates it under).
std::filesystem::path existingPart(const std::filesystem::path& folder) {
  // Made absolute first, so that a relative name has parents to climb. With only /tmp there,
  // /tmp/a/b gives /tmp. The root is its own parent, which is what stops the climb there.
  std::filesystem::path p = std::filesystem::absolute(folder);
  std::error_code ec;
  while (!std::filesystem::exists(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
  return p;
}

std::string checkDataFolder(const std::filesystem::path& folder) {
  const std::string quoted = "\"" + folder.string() + "\"";
  std::error_code ec;
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
    return "the data folder " + quoted + " is a file, not a folder";
  const std::filesystem::path existing = existingPart(folder);
  // The nearest existing part can be a file: for /tmp/x/saves where /tmp/x is a file, this names
  // /tmp/x as the obstacle.
  if (!std::filesystem::is_directory(existing, ec))
    return "the data folder " + quoted + " cannot be made: \"" + existing.string() + "\" is not a folder";
  // Making an entry in a folder takes both write and search permission, so both are asked for. For
  // a folder yet to be made, the test falls on the parent it would be created in.
  if (::access(existing.c_str(), W_OK | X_OK) != 0)
    return "the data folder " + quoted + " is not writable (" + std::generic_category().message(errno) + ")";
  return "";
}

}  // namespace

std::string checkFolders(const Options& options, const std::filesystem::path& assets) {
  std::error_code ec;
  // One file stands for the whole assets folder, and it is looked for before the other folders are
  // checked.
  if (!std::filesystem::is_regular_file(assets / "lang.xml", ec))
    return "no game assets in \"" + assets.string() + "\" (lang.xml is missing); set TH_ASSETS_DIR to the assets folder";
  // A headless run without a frame count skips the check of the default data folder; --headless
  // --frames 10 does not, and a folder named with --data-dir is checked in either case.
  const bool demosOnly = options.headless && options.frames == 0;
  if (options.dataDirGiven || !demosOnly)
    if (std::string error = checkDataFolder(options.dataDir); !error.empty()) return error;
  // A folder that does not exist yet passes, since AutopilotRun creates it.
  if (options.screenshotDir && std::filesystem::exists(*options.screenshotDir, ec) &&
      !std::filesystem::is_directory(*options.screenshotDir, ec))
    return "the screenshot folder \"" + options.screenshotDir->string() + "\" is a file, not a folder";
  return "";
}

}  // namespace app
