#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/host/DesktopHost.h"
#include "engine/host/Host.h"

namespace th {
class Log;
}

namespace app {

/// The publisher's part in a browser page. The page's web/host.js plays what the desktop host
/// plays (the rewarded video with its close button, toasts, the privacy policy, scripted pushes)
/// from the same settings and files, which this host reads and hands over as data. Every call
/// goes to the page as data; the page's answers arrive through th_host_reply and are checked
/// here before they join the bridge's queue.
class WebHost final : public th::Host {
public:
  /// Reads `folder`/settings.json as the desktop host does and starts the page's host with it.
  WebHost(const std::filesystem::path& folder, th::Log& log);
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override;

  void call(std::string_view method, std::span<const std::string> args) override;

  /// An answer from the page: posted when it is one the game's receiver takes, else logged and
  /// dropped. Returns whether it was posted.
  bool receive(std::string_view objectName, std::string_view operation, std::string_view text);

  /// True once the game asked to leave ("ADShowQuit" or "VantaExit").
  bool quitRequested() const { return quitRequested_; }

  /// The settings and files as the page's host takes them, as JSON text.
  static std::string pageSettings(const th::DesktopHostSettings& settings, const std::filesystem::path& folder,
                                  th::Log& log);

private:
  th::DesktopHostSettings settings_;
  th::Log& log_;
  bool quitRequested_ = false;
};

}  // namespace app
