#pragma once
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/host/Host.h"

namespace th {

class Log;

/// What the desktop host plays, read from `assets/host/settings.json`.
struct DesktopHostSettings {
  static constexpr double kDefaultVideoSeconds = 5;
  static constexpr double kDefaultToastSeconds = 2;

  /// A reply the host sends on its own, some time after the game reported it is ready.
  struct Push {
    double afterSeconds = 0;
    /// The receiver operation, e.g. "callNaviteData" or "callAcceptOperate".
    std::string operation;
    /// The text sent, or (when `file` is set) the content of that file in the host folder.
    std::string text;
    std::string file;
  };

  /// The scene object that takes host replies.
  std::string receiver = "ClientIdeMessage";
  /// The channel reply, as JSON text.
  std::string channelJson = "{}";
  double videoSeconds = kDefaultVideoSeconds;
  double toastSeconds = kDefaultToastSeconds;
  /// Files in the host folder.
  std::string policyFile = "policy.txt";
  std::string iconAdFile = "icon_ad.json";
  /// The answer to "onAbPath".
  std::string abPaths;
  /// "onReqOperate" argument -> operation type answered with "callAcceptOperate".
  std::map<std::string, std::string> operations;
  std::vector<Push> pushes;
};

/// The publisher's part on a desktop: logs every call, answers the channel, policy, icon-ad,
/// path and operation requests from its settings and files, plays rewarded videos as a
/// countdown the player watches to the end ("callMsg" "1") or closes ("callFail"), shows alerts
/// as toasts and the privacy policy, leaves on "ADShowQuit" and "VantaExit", takes the guarded
/// ad calls without showing anything and pushes scripted native ads and operations. Any other
/// method is missing. Time passes through advance().
class DesktopHost final : public Host {
public:
  struct Toast {
    std::string text;
    double remainingSeconds = 0;
  };

  /// Reads `folder`/settings.json; a missing or bad file is logged and the defaults are used.
  DesktopHost(std::filesystem::path folder, Log& log);
  DesktopHost(DesktopHostSettings settings, std::filesystem::path folder, Log& log);

  /// Reads `folder`/settings.json; a missing or bad file is logged and the defaults are used.
  static DesktopHostSettings readSettings(const std::filesystem::path& folder, Log& log);
  /// Parses settings JSON text; bad fields are logged and keep their defaults.
  static DesktopHostSettings parseSettings(std::string_view json, Log& log);
  /// `assets/host`.
  static std::filesystem::path defaultFolder();
  /// The methods taken without an answer or anything shown.
  static std::span<const char* const> silentMethods();
  /// The text of `folder`/`name`; a file that cannot be read is logged and answers "".
  static std::string readHostFile(const std::filesystem::path& folder, const std::string& name, Log& log);

  void call(std::string_view method, std::span<const std::string> args) override;

  /// Advances videos, toasts and scripted pushes by `realSeconds`.
  void advance(double realSeconds);

  bool videoShowing() const { return video_.showing; }
  /// Seconds left of the video shown; 0 when none.
  double videoRemaining() const { return video_.showing ? video_.remaining : 0; }
  const std::string& videoTag() const { return video_.tag; }
  /// The player closes the video before its end: the game hears "callFail".
  void closeVideo();

  /// Toasts on screen, oldest first.
  const std::vector<Toast>& toasts() const { return toasts_; }
  /// True once the game asked to leave ("ADShowQuit" or "VantaExit").
  bool quitRequested() const { return quitRequested_; }
  /// The privacy policy the game asked for ("Policy", "YinSiZhengCe"), shown until closed.
  bool policyShowing() const { return policyShowing_; }
  const std::string& policyText() const { return policy_; }
  void closePolicy() { policyShowing_ = false; }

  /// Sends a native ad (JSON text) as the phone publisher would.
  void pushNativeAd(std::string json);
  void pushIconAd(std::string json);
  /// Offers an operation ("Lucky bag rain", "Random props").
  void pushOperation(std::string type);

  const DesktopHostSettings& settings() const { return settings_; }

private:
  struct Video {
    bool showing = false;
    std::string tag;
    double remaining = 0;
  };
  struct PendingPush {
    DesktopHostSettings::Push push;
    double remaining = 0;
  };

  std::string readFile(const std::string& name) const { return readHostFile(folder_, name, log_); }
  void send(const std::string& operation, std::string text);
  void startVideo(const std::string& tag);

  DesktopHostSettings settings_;
  std::filesystem::path folder_;
  Log& log_;
  Video video_;
  std::vector<Toast> toasts_;
  std::vector<PendingPush> pushes_;
  bool ready_ = false;
  bool quitRequested_ = false;
  bool policyShowing_ = false;
  std::string policy_;
};

/// Gives the desktop host its time: add after the host bridge, holding the host the bridge owns.
class DesktopHostClock final : public System {
public:
  explicit DesktopHostClock(DesktopHost& host) : host_(host) {}
  /// Real time, so videos and toasts run on while the game is paused.
  void endOfFrame(World& world) override;

private:
  DesktopHost& host_;
};

}  // namespace th
