/*
 * Carries host calls from the game to the page's script and the page's answers back. The
 * constructor packs the host folder's settings and files into one JSON text and starts the page's
 * host with it; after that, call() sends each method name with its arguments as a JSON array.
 * Answers come in through the exported th_host_reply, a plain C function with no object of its
 * own, so it finds the current host through gHost. receive() then checks the answer before reply()
 * passes it on.
 */
#include "app/web/WebHost.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.h"

// The page's host lives in web/host.js; these pass only data, never text that runs as script.
// A page without it has no host methods.
EM_JS(void, thPageHostStart, (const char* settings), {
  if (Module['thHost'])
    Module['thHost'].start(JSON.parse(UTF8ToString(settings)));
  else
    console.error('WebHost: the page has no host script (host.js); every host method is missing');
});
// Gives 0 both when the page has no host and when its host does not know the method. UTF8ToString
// makes script strings of its own, so the caller's buffers need to last only for the call.
EM_JS(int, thPageHostCall, (const char* method, const char* args), {
  return Module['thHost'] && Module['thHost'].call(UTF8ToString(method), JSON.parse(UTF8ToString(args))) ? 1 : 0;
});

namespace app {

namespace {

// Not owned: the newest host puts itself here and takes itself out when destroyed.
WebHost* gHost = nullptr;

// What the game's host receiver answers to; the page may send nothing else.
constexpr std::array kReceiverOperations = {
    "callMsg",           "callFail",       "callChannel", "callYSVal",          "callAbPath",    "abMask",
    "callAcceptOperate", "callNaviteData", "hideNavite",  "callIconNaviteData", "IconSetActive", "hideIconNavite",
};
// Far above any ad or policy text; a longer answer is a fault in the page.
constexpr std::size_t kMaxReplyBytes = 1 << 20;

// Goes by bit patterns: the lead byte gives the length, and each byte after it must start with the
// bits 10. Empty text passes.
bool validUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // For the bytes C3 A9, C3 shifted right by 5 is 6, so the length is 2; A9 shifted right by 6
    // is 2, so it is accepted as the second byte.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Length 0 is a byte that cannot start a character. The second test catches a character cut
    // off at the end and keeps the loop below inside the text.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string WebHost::pageSettings(const th::DesktopHostSettings& settings, const std::filesystem::path& folder,
                                  th::Log& log) {
  nlohmann::json pushes = nlohmann::json::array();
  // A push that names a file takes its text from there; its own text counts only when no file is
  // named.
  for (const auto& push : settings.pushes)
    pushes.push_back({{"afterSeconds", push.afterSeconds},
                      {"operation", push.operation},
                      {"text", push.file.empty() ? push.text : th::DesktopHost::readHostFile(folder, push.file, log)}});
  nlohmann::json silent = nlohmann::json::array();
  for (const char* method : th::DesktopHost::silentMethods()) silent.push_back(method);
  const nlohmann::json page = {
      {"receiver", settings.receiver},
      {"channel", nlohmann::json::parse(settings.channelJson, nullptr, false)},
      {"videoSeconds", settings.videoSeconds},
      {"toastSeconds", settings.toastSeconds},
      {"policy", th::DesktopHost::readHostFile(folder, settings.policyFile, log)},
      {"iconAd", th::DesktopHost::readHostFile(folder, settings.iconAdFile, log)},
      {"abPaths", settings.abPaths},
      {"operations", settings.operations},
      {"pushes", pushes},
      {"silent", silent},
  };
  // Bytes that are not UTF-8 in a file become U+FFFD rather than stopping the page's host.
  return page.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

WebHost::WebHost(const std::filesystem::path& folder, th::Log& log)
    : settings_(th::DesktopHost::readSettings(folder, log)), log_(log) {
  // Runs before gHost is set, so an answer sent from inside the page's start() does not reach this
  // host.
  thPageHostStart(pageSettings(settings_, folder, log_).c_str());
  gHost = this;
}

WebHost::~WebHost() {
  // A newer host may have taken the place already, and it must keep receiving answers.
  if (gHost == this) gHost = nullptr;
}

void WebHost::call(std::string_view method, std::span<const std::string> args) {
  const std::string name(method);
  // No arguments become [], and a single 5 becomes ["5"]. Bytes that are not UTF-8 are replaced,
  // as dump() would otherwise throw.
  const std::string data = nlohmann::json(std::vector<std::string>(args.begin(), args.end()))
                               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!thPageHostCall(name.c_str(), data.c_str())) {
    log_.info("WebHost: lacks " + name);
    throw th::HostMethodMissing(name);
  }
  // Set only after the page took the call; a missing method has thrown by now.
  if (method == "ADShowQuit" || method == "VantaExit") quitRequested_ = true;
}

bool WebHost::receive(std::string_view objectName, std::string_view operation, std::string_view text) {
  const auto refuse = [&](const std::string& why) {
    log_.error("WebHost: refused a reply from the page: " + why);
    return false;
  };
  if (operation.empty()) return refuse("it names no operation");
  if (objectName != settings_.receiver)
    return refuse("it is for \"" + std::string(objectName) + "\", not the receiver \"" + settings_.receiver + "\"");
  if (std::find(kReceiverOperations.begin(), kReceiverOperations.end(), operation) == kReceiverOperations.end())
    return refuse("the receiver has no operation \"" + std::string(operation) + "\"");
  // Tested before the UTF-8 check, so that scan never walks more than kMaxReplyBytes.
  if (text.size() > kMaxReplyBytes)
    return refuse(std::string(operation) + " carries " + std::to_string(text.size()) + " bytes, more than " +
                  std::to_string(kMaxReplyBytes));
  if (!validUtf8(text)) return refuse(std::string(operation) + " carries text that is not UTF-8");
  log_.debug("WebHost: the page replies " + std::string(operation) + " to \"" + settings_.receiver + "\"");
  reply(std::string(objectName), std::string(operation), std::string(text));
  return true;
}

}  // namespace app

extern "C" {

/// The page's answer to the game; 1 when it was taken, 0 when it was refused.
EMSCRIPTEN_KEEPALIVE int th_host_reply(const char* objectName, const char* operation, const char* text) {
  if (!app::gHost) return 0;
  // A string_view must not be built from a null pointer, so null becomes empty text; a null
  // operation is then refused as unnamed.
  return app::gHost->receive(objectName ? objectName : "", operation ? operation : "", text ? text : "") ? 1 : 0;
}
}
