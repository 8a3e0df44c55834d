// th_web_host_check: the page's host and store without the game around them, for the browser
// test. A world holds the bridge with the page's host and a receiver that keeps every answer;
// the page's script calls the host and reads what arrived through the exported th_check_ calls.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/web/WebHost.h"
#include "app/web/WebStore.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/prefs/Prefs.h"

namespace {

constexpr const char* kHostFolder = "/host-check";
constexpr float kFrameSeconds = 1.0f / 60;

/// Stands where the game's receiver stands and keeps what it is sent.
class AnswerLog : public th::Behaviour<AnswerLog> {
public:
  bool onMessage(std::string_view name, const th::MessageArg& arg) override {
    answers.push_back({std::string(name), arg.text()});
    return true;
  }
  std::vector<std::pair<std::string, std::string>> answers;
};

struct Check {
  th::World world;
  AnswerLog* answers = nullptr;
  std::vector<std::string> errors;
  std::string reportText;
};

Check* gCheck = nullptr;

// Short times keep the check quick; the rest is the game's own host folder's shape.
void writeHostFolder() {
  std::filesystem::create_directories(kHostFolder);
  std::ofstream(std::string(kHostFolder) + "/settings.json") << R"({
    "receiver": "ClientIdeMessage",
    "channel": {"channelName": "check", "showExit": true},
    "videoSeconds": 1, "toastSeconds": 1,
    "operations": {"3": "Lucky bag rain"},
    "pushes": [{"afterSeconds": 0.5, "operation": "callNaviteData", "text": "{\"id\":\"pushed\"}"}]
  })";
  std::ofstream(std::string(kHostFolder) + "/policy.txt") << "Policy of the check: nothing is collected.";
  std::ofstream(std::string(kHostFolder) + "/icon_ad.json") << R"({"id":"icon"})";
}

void frame() { gCheck->world.step(kFrameSeconds); }

}  // namespace

extern "C" {

/// Calls host method `method` with one string (none when `arg` is null); 0 when the host lacks it.
EMSCRIPTEN_KEEPALIVE int th_check_call(const char* method, const char* arg) {
  try {
    if (arg)
      gCheck->world.system<th::HostBridge>().call(method, std::string(arg));
    else
      gCheck->world.system<th::HostBridge>().call(method);
    return 1;
  } catch (const th::HostMethodMissing&) {
    return 0;
  }
}

/// {"answers": [[operation, text], ...], "errors": [logged errors], "pref": the kept number}.
EMSCRIPTEN_KEEPALIVE const char* th_check_report() {
  nlohmann::json answers = nlohmann::json::array();
  for (const auto& [operation, text] : gCheck->answers->answers) answers.push_back({operation, text});
  gCheck->reportText = nlohmann::json{{"answers", answers},
                                      {"errors", gCheck->errors},
                                      {"pref", gCheck->world.system<th::Prefs>().getInt("check", -1)}}
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return gCheck->reportText.c_str();
}

/// Keeps `value` in the store and saves it, as the game saves its coins.
EMSCRIPTEN_KEEPALIVE int th_check_keep(int value) {
  auto& prefs = gCheck->world.system<th::Prefs>();
  prefs.setInt("check", value);
  return prefs.save() ? 1 : 0;
}
}

int main() {
  writeHostFolder();
  gCheck = new Check;
  gCheck->world.log().setSink([](const th::LogLine& line) {
    if (line.level == th::LogLevel::Error) gCheck->errors.push_back(line.text);
  });
  auto& prefs = gCheck->world.addSystem<th::Prefs>("/data", gCheck->world.log());
  gCheck->world.addSystem<app::WebStoreFlush>(prefs);
  gCheck->world.addSystem<th::HostBridge>(std::make_unique<app::WebHost>(kHostFolder, gCheck->world.log()));
  gCheck->answers = &gCheck->world.createObject("ClientIdeMessage").addComponent<AnswerLog>();
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
