/*
 * Answers the game's host calls on a desktop: call() matches the method name against a chain of
 * known names and send() posts any answer to the one receiver named in the settings. Whatever
 * takes time is only stored by call(): a video, toasts and scripted pushes are counted down by
 * advance(), which DesktopHostClock runs at the end of the frame. Answers go through the sink
 * given to connect(), so a host that is not yet connected loses them.
 */
#include "engine/host/DesktopHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace th {

namespace {

constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kVideoWatched = "1";
constexpr const char* kVideoClosed = "closed";

// Calls the desktop takes without answering; the phone publisher would show or report something.
constexpr std::array kSilentCommands = {
    "ADShowNative",
    "TestADShowNative",
    "TestADInterstitial",
    "onLogout",
    "ADShowMoreExciting",
    "onShowSideCardView",
    "onVibrateShort",
    "reportAdShow",
    "reportAdClick",
    "startDownload",
    "reportAdclose",
    "icon_reportAdShow",
    "icon_reportAdClick",
    "icon_startDownload",
    "icon_reportAdclose",
    // The guarded ad calls: a desktop has no ad networks, so they are taken and not answered.
    "ShowADOnPlay",
    "ShowADOnStart",
    "ShowADOnPause",
    "ShowADOnSetting",
    "ShowADOnBack",
    "ShowADOnAnyWhere",
    "ShowADOnFinish",
    "ShowOPPO",
    "ShowVIVO",
    "ShowOV",
    "Show233",
    "ShowSanXing",
    "ShowTestNative",
    "ShowTestChaPing",
    "ShowTestTable",
    "OPPO",
    "VIVO",
    "MoreGame",
    "SetEmail",
    "SetPolicy",
    "SetMoreGame",
};

// Scans the whole list for an exact, case-sensitive match.
bool isSilent(std::string_view method) {
  return std::find(kSilentCommands.begin(), kSilentCommands.end(), method) != kSilentCommands.end();
}

// Builds log text such as ADShowVideo("coin"). Quotes inside an argument are not escaped, so the
// result is for reading and not for parsing back.
std::string describe(std::string_view method, std::span<const std::string> args) {
  std::string text(method);
  text += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    text += '"' + args[i] + '"';
  }
  return text + ')';
}

// A call without arguments counts as one with an empty text; indexing an empty span would be
// undefined behaviour.
std::string firstArg(std::span<const std::string> args) { return args.empty() ? std::string() : args[0]; }

// An absent key is silent, since every setting is optional. get() throws before the assignment
// happens, so with "videoSeconds": "8" the error is logged and the field still holds 5.
template <class T>
void read(const nlohmann::json& doc, const char* key, T& into, Log& log) {
  if (!doc.contains(key)) return;
  try {
    into = doc.at(key).get<T>();
  } catch (const nlohmann::json::exception& e) {
    log.error(std::string("DesktopHost settings: \"") + key + "\" has the wrong type (" + e.what() +
              "); keeping the default");
  }
}

}  // namespace

// The folder is copied into both arguments on purpose: their evaluation order is not fixed, so a
// move into one could empty it before readSettings() uses it.
DesktopHost::DesktopHost(std::filesystem::path folder, Log& log)
    : DesktopHost(readSettings(folder, log), folder, log) {}

DesktopHostSettings DesktopHost::readSettings(const std::filesystem::path& folder, Log& log) {
  std::ifstream in(folder / kSettingsFile, std::ios::binary);
  if (!in) {
    log.error("DesktopHost: no settings file " + (folder / kSettingsFile).string() + "; using defaults");
    // Returning here keeps a missing file to one log line; parsing an empty text would report a
    // second error.
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseSettings(text.str(), log);
}

DesktopHost::DesktopHost(DesktopHostSettings settings, std::filesystem::path folder, Log& log)
    : settings_(std::move(settings)), folder_(std::move(folder)), log_(log) {}

std::span<const char* const> DesktopHost::silentMethods() { return kSilentCommands; }

std::filesystem::path DesktopHost::defaultFolder() {
  // An environment variable that is set but empty counts as unset. The second TH_ASSETS_DIR is a
  // macro fixed at build time, not the variable.
  if (const char* env = std::getenv("TH_ASSETS_DIR"); env && *env) return std::filesystem::path(env) / "host";
  return std::filesystem::path(TH_ASSETS_DIR) / "host";
}

DesktopHostSettings DesktopHost::parseSettings(std::string_view json, Log& log) {
  DesktopHostSettings s;
  // The last argument turns parse exceptions off: broken syntax gives a discarded value, which the
  // next line turns into defaults.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log.error("DesktopHost settings: not a JSON object; using defaults");
    return s;
  }
  read(doc, "receiver", s.receiver, log);
  // The file holds the channel as a nested object, but replies carry text, so it is serialized
  // again here. A value of another type leaves "{}".
  if (doc.contains("channel")) {
    if (doc["channel"].is_object())
      s.channelJson = doc["channel"].dump();
    else
      log.error("DesktopHost settings: \"channel\" is not an object; answering an empty channel");
  }
  read(doc, "videoSeconds", s.videoSeconds, log);
  read(doc, "toastSeconds", s.toastSeconds, log);
  read(doc, "policyFile", s.policyFile, log);
  read(doc, "iconAdFile", s.iconAdFile, log);
  read(doc, "abPaths", s.abPaths, log);
  read(doc, "operations", s.operations, log);
  if (doc.contains("pushes") && doc["pushes"].is_array()) {
    for (const auto& p : doc["pushes"]) {
      // A fresh push for each entry means an omitted field takes its default, not the value of the
      // entry before. Without "afterSeconds" the delay is 0, so the push goes out at the first
      // advance() after "onReady".
      DesktopHostSettings::Push push;
      if (!p.is_object()) {
        log.error("DesktopHost settings: a push is not an object; skipped");
        continue;
      }
      read(p, "afterSeconds", push.afterSeconds, log);
      read(p, "operation", push.operation, log);
      read(p, "text", push.text, log);
      read(p, "file", push.file, log);
      // The operation is the one required field, because it names the message to send. A bad entry
      // is dropped alone and those after it still load.
      if (push.operation.empty()) {
        log.error("DesktopHost settings: a push names no operation; skipped");
        continue;
      }
      s.pushes.push_back(std::move(push));
    }
  }
  return s;
}

// The named branches come first and the silent list is asked last, so a name added to both would
// follow its branch. An unknown name is logged before the throw, which leaves a trace even when
// the caller catches it.
void DesktopHost::call(std::string_view method, std::span<const std::string> args) {
  const std::string what = describe(method, args);
  if (method == "onChannelInfo") {
    log_.info("DesktopHost: " + what);
    send("callChannel", settings_.channelJson);
  } else if (method == "ADShowVideo" || method == "TestADShowVideo") {
    log_.info("DesktopHost: " + what);
    startVideo(firstArg(args));
  } else if (method == "ADShowAlert") {
    log_.info("DesktopHost: " + what);
    toasts_.push_back({firstArg(args), settings_.toastSeconds});
  } else if (method == "YinSiZhengCeVal") {
    log_.info("DesktopHost: " + what);
    send("callYSVal", readFile(settings_.policyFile));
  } else if (method == "showIconNavtive") {
    log_.info("DesktopHost: " + what);
    send("callIconNaviteData", readFile(settings_.iconAdFile));
  } else if (method == "onAbPath") {
    log_.info("DesktopHost: " + what);
    send("callAbPath", settings_.abPaths);
  } else if (method == "onReqOperate") {
    log_.info("DesktopHost: " + what);
    // An argument without an entry in the map gets no reply at all, not an empty one.
    if (auto it = settings_.operations.find(firstArg(args)); it != settings_.operations.end())
      pushOperation(it->second);
  } else if (method == "onReady") {
    log_.info("DesktopHost: " + what);
    // Only the first "onReady" starts the scripted pushes; a repeated call would otherwise queue
    // each of them again.
    if (!ready_)
      for (const auto& push : settings_.pushes) pushes_.push_back({push, push.afterSeconds});
    ready_ = true;
  } else if (method == "OpenURL") {
    // A desktop has no app store: the page the game asks for is named where the player sees it.
    log_.info("DesktopHost: " + what);
    toasts_.push_back({"Store page: " + firstArg(args), settings_.toastSeconds});
  } else if (method == "ADShowQuit" || method == "VantaExit") {
    log_.info("DesktopHost: " + what + ": the game asks to leave");
    quitRequested_ = true;
  } else if (method == "Policy" || method == "YinSiZhengCe") {
    log_.info("DesktopHost: " + what + ": shows the privacy policy");
    // The file is read at each request, and closePolicy() only clears the flag, so the text stays
    // readable after closing.
    policy_ = readFile(settings_.policyFile);
    policyShowing_ = true;
  } else if (isSilent(method)) {
    log_.info("DesktopHost: " + what);
  } else {
    log_.info("DesktopHost: lacks " + what);
    throw HostMethodMissing(std::string(method));
  }
}

// There is one video slot. Starting a second video overwrites the first, for which neither
// "callMsg" nor "callFail" is sent.
void DesktopHost::startVideo(const std::string& tag) {
  if (video_.showing) log_.info("DesktopHost: video \"" + video_.tag + "\" replaced by \"" + tag + "\"");
  video_ = {true, tag, settings_.videoSeconds};
}

// The guard keeps a video to one answer: closing twice, or after the countdown has ended, sends
// nothing.
void DesktopHost::closeVideo() {
  if (!video_.showing) return;
  log_.info("DesktopHost: video \"" + video_.tag + "\" closed before its end");
  video_.showing = false;
  send("callFail", kVideoClosed);
}

void DesktopHost::advance(double realSeconds) {
  if (video_.showing) {
    // A video of 5 seconds advanced in steps of 0.5 ends on the tenth step, where the rest is
    // exactly 0. A length of 0 ends on the first advance().
    video_.remaining -= realSeconds;
    if (video_.remaining <= 0) {
      log_.info("DesktopHost: video \"" + video_.tag + "\" watched to the end");
      video_.showing = false;
      send("callMsg", kVideoWatched);
    }
  }
  // A toast goes in the same step that brings it to 0, and erase_if keeps the others in order,
  // oldest first.
  for (auto& t : toasts_) t.remainingSeconds -= realSeconds;
  std::erase_if(toasts_, [](const Toast& t) { return t.remainingSeconds <= 0; });

  // Due pushes are copied out and removed from the pending list before any is sent, so sending
  // never walks a list that is being changed. They go in settings order, not by delay: with delays
  // of 3 and 1, a single step of 4 seconds sends the 3-second push first.
  std::vector<DesktopHostSettings::Push> due;
  for (auto& p : pushes_) {
    p.remaining -= realSeconds;
    if (p.remaining <= 0) due.push_back(p.push);
  }
  std::erase_if(pushes_, [](const PendingPush& p) { return p.remaining <= 0; });
  // A file wins over the text when both are given, and it is read only now, at the moment of
  // sending.
  for (auto& push : due) send(push.operation, push.file.empty() ? push.text : readFile(push.file));
}

void DesktopHost::pushNativeAd(std::string json) { send("callNaviteData", std::move(json)); }

void DesktopHost::pushIconAd(std::string json) { send("callIconNaviteData", std::move(json)); }

void DesktopHost::pushOperation(std::string type) { send("callAcceptOperate", std::move(type)); }

std::string DesktopHost::readHostFile(const std::filesystem::path& folder, const std::string& name, Log& log) {
  const auto path = folder / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // The caller still sends the empty text, so the game gets a reply even when the file is
    // unreadable.
    log.error("DesktopHost: cannot read " + path.string() + "; answering an empty text");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// All answers pass through here, which keeps the receiver's name in one place.
void DesktopHost::send(const std::string& operation, std::string text) {
  log_.debug("DesktopHost: replies " + operation + " to \"" + settings_.receiver + "\"");
  reply(settings_.receiver, operation, std::move(text));
}

// Unscaled time does not follow the game's time scale, so a countdown runs on at scale 0.
void DesktopHostClock::endOfFrame(World& world) { host_.advance(world.time().unscaledDeltaTime); }

}  // namespace th
