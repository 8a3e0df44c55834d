#include "app/Options.h"

#include <charconv>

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
    "  --help                this text\n";

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  o.dataDir = th::defaultDataFolder();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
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
    } else if (a == "--frames") {
      if (auto* v = value("a number")) {
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), o.frames);
        if (ec != std::errc() || end != v->data() + v->size() || o.frames < 0) parsed.error = "--frames needs a whole number, not \"" + *v + "\"";
      }
    } else {
      parsed.error = "unknown option \"" + a + "\"";
    }
    if (!parsed.error.empty()) return parsed;
  }
  if (o.screenshot && o.frames == 0) o.frames = 120;
  return parsed;
}

}  // namespace app
