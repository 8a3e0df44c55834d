#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/publisher/ChannelObj.h"
#include "game/publisher/ClientIdeSystem.h"

namespace game {

/// The receiver of every host reply: one instance kept across scenes, holding the single
/// pending video answer, the queue of channel requests, and the text and path-list slots.
/// Replies the receiver only passes on (ad mask, pushed operations, native ads) are raised as
/// world events of the same name for the components that show them.
class ClientIdeMessage : public th::Behaviour<ClientIdeMessage> {
public:
  // Host replies, as named operations of this component.
  static constexpr std::string_view kCallMsg = "callMsg";
  static constexpr std::string_view kCallFail = "callFail";
  static constexpr std::string_view kCallChannel = "callChannel";
  static constexpr std::string_view kCallYSVal = "callYSVal";
  static constexpr std::string_view kCallAbPath = "callAbPath";
  static constexpr std::string_view kAbMask = "abMask";
  static constexpr std::string_view kCallAcceptOperate = "callAcceptOperate";
  static constexpr std::string_view kCallNaviteData = "callNaviteData";
  static constexpr std::string_view kHideNavite = "hideNavite";
  static constexpr std::string_view kCallIconNaviteData = "callIconNaviteData";
  static constexpr std::string_view kIconSetActive = "IconSetActive";
  static constexpr std::string_view kHideIconNavite = "hideIconNavite";
  // Logged when a native-ad message finds no view listening.
  static constexpr std::string_view kNoNativeView = "请添加广告预制体";
  static constexpr std::string_view kNoIconView = "请添加ICON广告预制体";

  // The last channel values received.
  Channel initChannel = Channel::Null;
  std::string mail;
  bool showMail = false;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showAdIcon = false;
  bool showLogout = false;
  /// Scene value; kept by the start-up reset.
  bool showExit = false;
  /// Scene values; never filled from a reply.
  bool showAdView = false;
  bool showAdIconView = false;
  bool showSideCard = false;
  Platform platform = Platform::Null;
  int safeSize = 0;
  /// The health reminder's interval the host asks for (seconds); -1 when it asks nothing.
  int tipSeconds = ChannelObj::kSceneTipInterval;

  /// Keeps the first receiver of the world (later ones destroy their object), survives scene
  /// loads, resets the channel fields and tells the host "onReady".
  void awake() override;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

  void callMsg(const std::string& text);
  void callFail(const std::string& text);
  /// Applies a channel reply (JSON, or "" for the current values) and answers the oldest request.
  void callChannel(const std::string& text);
  void callYSVal(const std::string& text);
  void callAbPath(const std::string& paths);

  /// Replaces the pending video answer (an empty one clears it).
  void setVideoCompletion(VideoCompletion completion) { videoCompletion_ = std::move(completion); }
  void setTextCompletion(TextCompletion completion) { textCompletion_ = std::move(completion); }
  void setPathListCompletion(PathListCompletion completion) { pathListCompletion_ = std::move(completion); }
  void queueChannelCompletion(ChannelCompletion completion) { channelQueue_.push_back(std::move(completion)); }

  bool videoPending() const { return static_cast<bool>(videoCompletion_); }
  size_t channelRequestsWaiting() const { return channelQueue_.size(); }
  /// The channel fields as the record handed to requests.
  ChannelObj channel() const;

private:
  /// Raises `name` for the view that shows it, or logs `missingLog` when no view listens.
  void passToView(std::string_view name, const std::string& text, std::string_view missingLog);
  /// Sets the fields from a JSON reply in key order; false (logged) at the first bad key.
  bool applyChannelJson(const std::string& text);

  VideoCompletion videoCompletion_;
  std::deque<ChannelCompletion> channelQueue_;
  TextCompletion textCompletion_;
  PathListCompletion pathListCompletion_;
};

}  // namespace game
