#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// Distribution channels the host may report.
enum class Channel {
  Null = 0, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo, honor, honor_o, douyin,
  douyin_rpk, vivo_rpk, vivo_o_rpk, oppo_rpk, oppo_o_rpk, xiaomi_rpk, xiaomi_o_rpk, huawei_rpk,
  huawei_o_rpk, honor_rpk, honor_o_rpk, google, g233, wx, other,
};

/// Platforms the host may report (`Ohter` is the host's own spelling).
enum class Platform { Android = 0, Ios, WebGL, Rpk, Ohter, Pc, Null };

/// The channel with exactly this name (case matters), or none.
std::optional<Channel> channelFromName(std::string_view name);
/// The platform with exactly this name (case matters), or none.
std::optional<Platform> platformFromName(std::string_view name);

/// Which publisher elements the host's channel shows; handed to every channel request.
struct ChannelObj {
  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showMail = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  bool showSideCard = false;
  Platform platform = Platform::Null;
  /// Safe-area inset, pixels: from 0 to kMaxSafeSize (larger than any phone's notch or bar).
  int safeSize = 0;
  static constexpr int kMaxSafeSize = 1000;
  static constexpr int kSceneTipInterval = -1;
  /// The health reminder's interval in seconds ("tipSeconds"): kSceneTipInterval keeps the
  /// scene's own, 0 shows the reminder only as a stage starts.
  int tipSeconds = kSceneTipInterval;

  ChannelObj() = default;
  /// The eleven values in the host's order.
  ChannelObj(Channel initChannel, Platform platform, std::string mail, bool moreGames, bool ysclBtn, bool showMail,
             bool showAdIcon, bool showLogout, bool showExit, bool showSideCard, int safeSize);

  bool operator==(const ChannelObj&) const = default;
};

}  // namespace game
