/*
 * Routes named messages from the host to whoever waits for them: onMessage picks a branch by name,
 * which ends in a stored completion or in a world event. The video, text and path-list slots hold
 * one completion apiece and are emptied before it is called, while channel requests queue and are
 * answered oldest first. A channel reply is first written to the public fields, and channel() then
 * copies them for the request at the front. Start-up claims the single instance and resets those
 * fields before the host is told the receiver is ready.
 */
#include "game/publisher/ClientIdeMessage.h"

#include <array>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "game/publisher/ClientIde.h"
#include "game/publisher/JsonNumber.h"

namespace game {

namespace {

using Json = nlohmann::json;

/// Why a key of a channel reply was refused; empty when it was taken.
using KeyResult = std::string;

// A missing key resets the field to false instead of keeping the previous reply's value. A wrong
// type leaves the field as it was and returns the reason.
KeyResult readBool(const Json& reply, const char* key, bool& field) {
  if (!reply.contains(key)) {
    field = false;
    return {};
  }
  const Json& value = reply.at(key);
  if (!value.is_boolean()) return std::string("\"") + key + "\" is not a boolean";
  field = value.get<bool>();
  return {};
}

KeyResult readMail(const Json& reply, std::string& field) {
  if (!reply.contains("mail")) {
    field.clear();
    return {};
  }
  const Json& value = reply.at("mail");
  if (!value.is_string()) return "\"mail\" is not a string";
  field = value.get<std::string>();
  return {};
}

// A missing key stores `absent`, but a name that fromName does not know is refused and leaves the
// field alone. With channels, "oppo" is taken and "OPPO" is refused, since case counts.
template <class E, class FromName>
KeyResult readName(const Json& reply, const char* key, E absent, E& field, FromName fromName) {
  if (!reply.contains(key)) {
    field = absent;
    return {};
  }
  const Json& value = reply.at(key);
  if (!value.is_string()) return std::string("\"") + key + "\" is not a string";
  auto named = fromName(value.get<std::string>());
  if (!named) return std::string("\"") + key + "\" names no known value: " + value.get<std::string>();
  field = *named;
  return {};
}

KeyResult readSafeSize(const Json& reply, int& field, th::Log& log) {
  // Zeroed first, so a missing, refused or out-of-range inset does not leave the old one in force.
  // 1000 is stored and 1001 is logged and dropped, yet both let the reply go on; 12.5 is not an
  // integer and stops it.
  field = 0;
  if (!reply.contains("safeSize")) return {};
  const Json& value = reply.at("safeSize");
  if (!value.is_number_integer()) return "\"safeSize\" is not an integer";
  // An inset out of range would push the forms off the screen: it is dropped, the reply still counts.
  const std::optional<int> inset = jsonInt(value);
  if (!inset || *inset < 0 || *inset > ChannelObj::kMaxSafeSize) {
    log.error("ClientIdeMessage: callChannel \"safeSize\" " + value.dump() + " is outside 0 to " +
              std::to_string(ChannelObj::kMaxSafeSize) + " pixels; no inset is applied");
    return {};
  }
  field = *inset;
  return {};
}

KeyResult readTipSeconds(const Json& reply, int& field, th::Log& log) {
  // The default goes in first, so -5 ends as kSceneTipInterval and the reply still counts. 0
  // passes the check because it is a meaningful setting.
  field = ChannelObj::kSceneTipInterval;
  if (!reply.contains("tipSeconds")) return {};
  const Json& value = reply.at("tipSeconds");
  if (!value.is_number_integer()) return "\"tipSeconds\" is not an integer";
  // A negative interval means nothing; the scene's own reminder goes on.
  const std::optional<int> seconds = jsonInt(value);
  if (!seconds || *seconds < 0) {
    log.error("ClientIdeMessage: callChannel \"tipSeconds\" " + value.dump() +
              " is negative; the reminder keeps its interval");
    return {};
  }
  field = *seconds;
  return {};
}

}  // namespace

void ClientIdeMessage::awake() {
  // A later receiver returns before the reset, so it sends no second "onReady".
  if (!th::claimInstance(world(), *this)) {
    log().debug("销毁自身");
    world().destroy(gameObject());
    return;
  }
  log().debug("赋值自身instance");
  world().dontDestroyOnLoad(gameObject());
  initChannel = Channel::Null;
  mail.clear();
  showMail = moreGames = ysclBtn = showAdIcon = showLogout = showSideCard = false;
  platform = Platform::Null;
  safeSize = 0;
  tipSeconds = ChannelObj::kSceneTipInterval;
  // Sent last, so that values the host sends in answer are not wiped by the reset above.
  ClientIdeSystem::Control(world(), ClientIde::Ready);
}

// True means that the name is known, not that something acted on it: a native-ad message without a
// listening view still returns true.
bool ClientIdeMessage::onMessage(std::string_view name, const th::MessageArg& arg) {
  const std::string& text = arg.text();
  if (name == kCallMsg) callMsg(text);
  else if (name == kCallFail) callFail(text);
  else if (name == kCallChannel) callChannel(text);
  else if (name == kCallYSVal) callYSVal(text);
  else if (name == kCallAbPath) callAbPath(text);
  else if (name == kAbMask || name == kCallAcceptOperate) world().events().raise(name, text);
  else if (name == kCallNaviteData || name == kHideNavite) passToView(name, text, kNoNativeView);
  else if (name == kCallIconNaviteData || name == kHideIconNavite || name == kIconSetActive)
    passToView(name, text, kNoIconView);
  else return false;
  return true;
}

void ClientIdeMessage::passToView(std::string_view name, const std::string& text, std::string_view missingLog) {
  if (name == kCallNaviteData) log().debug("接受到调用命令================>");
  if (world().events().count(name) == 0) {
    log().debug(std::string(missingLog));
    return;
  }
  world().events().raise(name, text);
}

void ClientIdeMessage::callMsg(const std::string& text) {
  log().debug("接收成功");
  // Empty text leaves the video answer pending, so a later non-empty callMsg or a callFail can
  // still settle it.
  if (text.empty() || !videoCompletion_) return;
  // The slot is emptied before the call, so a completion that stores a new request does not have
  // it cleared afterwards, and a repeated reply finds nothing to run.
  auto completion = std::exchange(videoCompletion_, nullptr);
  completion(true);
}

void ClientIdeMessage::callFail(const std::string& text) {
  log().info("err：" + text);
  if (!videoCompletion_) return;
  auto completion = std::exchange(videoCompletion_, nullptr);
  completion(false);
}

void ClientIdeMessage::callChannel(const std::string& text) {
  if (text.empty()) {
    log().debug("使用默认参数");
  } else if (!applyChannelJson(text)) {
    // A refused reply leaves the queue untouched, so the oldest request waits for the next
    // accepted one.
    return;
  }
  if (channelQueue_.empty()) return;
  // Taken off the queue before it runs, so a completion may queue another request. With A and B
  // waiting, one reply answers A and leaves B at the front.
  ChannelCompletion completion = std::move(channelQueue_.front());
  channelQueue_.pop_front();
  // An empty completion still uses up one reply, which keeps later replies paired with their
  // requests.
  if (completion) completion(channel());
}

void ClientIdeMessage::callYSVal(const std::string& text) {
  // Unlike callMsg, empty text is logged but still delivered, and it ends the request.
  if (text.empty()) log().debug("没有接收到参数");
  if (!textCompletion_) return;
  auto completion = std::exchange(textCompletion_, nullptr);
  completion(text);
}

void ClientIdeMessage::callAbPath(const std::string& paths) {
  if (!pathListCompletion_) return;
  auto completion = std::exchange(pathListCompletion_, nullptr);
  completion(PathList{paths});
}

// Returns a copy, so later replies do not alter a record already handed out.
ChannelObj ClientIdeMessage::channel() const {
  ChannelObj record(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit,
                    showSideCard, safeSize);
  record.tipSeconds = tipSeconds;
  return record;
}

bool ClientIdeMessage::applyChannelJson(const std::string& text) {
  const Json reply = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (reply.is_discarded() || !reply.is_object()) {
    log().error("ClientIdeMessage: callChannel reply is not a JSON object, no request answered: " + text);
    return false;
  }
  // Key by key in the reply table's order: a bad key stops there, keeping the keys before it.
  const std::array<std::function<KeyResult()>, 12> steps{
      [&] { return readName(reply, "channelName", Channel::Null, initChannel, channelFromName); },
      [&] { return readMail(reply, mail); },
      [&] { return readBool(reply, "moreGames", moreGames); },
      [&] { return readBool(reply, "ysclBtn", ysclBtn); },
      [&] { return readBool(reply, "showMail", showMail); },
      [&] { return readBool(reply, "showAdIcon", showAdIcon); },
      [&] { return readBool(reply, "showExit", showExit); },
      [&] { return readBool(reply, "showLogout", showLogout); },
      [&] { return readName(reply, "platform", Platform::Null, platform, platformFromName); },
      [&] { return readBool(reply, "showSideCard", showSideCard); },
      [&] { return readSafeSize(reply, safeSize, log()); },
      [&] { return readTipSeconds(reply, tipSeconds, log()); },
  };
  // With {"channelName":"oppo","mail":5} the channel becomes oppo, the mail is refused, and
  // moreGames and the later fields keep their previous values.
  for (const auto& step : steps) {
    const KeyResult refused = step();
    if (!refused.empty()) {
      log().error("ClientIdeMessage: callChannel reply refused at " + refused + ", no request answered: " + text);
      return false;
    }
  }
  return true;
}

}  // namespace game
