/*
 * Translates the host's channel and platform names into enumerators by their position in a table,
 * and builds the record that channel requests receive.
 */
#include "game/publisher/ChannelObj.h"

#include <array>
#include <utility>

namespace game {

namespace {

// The order must match Channel, because the index becomes the enumerator: "oppo" is at index 7,
// the value of Channel::oppo. A name inserted in one place alone would shift the later ones.
constexpr std::array<std::string_view, 26> kChannelNames{
    "Null",       "vivo",       "huawei",     "huawei_o",     "huawei_blank", "test",       "xiaomi",
    "oppo",       "honor",      "honor_o",    "douyin",       "douyin_rpk",   "vivo_rpk",   "vivo_o_rpk",
    "oppo_rpk",   "oppo_o_rpk", "xiaomi_rpk", "xiaomi_o_rpk", "huawei_rpk",   "huawei_o_rpk", "honor_rpk",
    "honor_o_rpk", "google",    "g233",       "wx",           "other",
};
constexpr std::array<std::string_view, 7> kPlatformNames{"Android", "Ios", "WebGL", "Rpk", "Ohter", "Pc", "Null"};

template <class E, size_t N>
std::optional<E> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::optional<Channel> channelFromName(std::string_view name) { return fromName<Channel>(kChannelNames, name); }

std::optional<Platform> platformFromName(std::string_view name) { return fromName<Platform>(kPlatformNames, name); }

// Seven bools follow one another, so two swapped arguments still compile. tipSeconds is not a
// parameter and keeps its default until the caller sets it.
ChannelObj::ChannelObj(Channel initChannel, Platform platform, std::string mail, bool moreGames, bool ysclBtn,
                       bool showMail, bool showAdIcon, bool showLogout, bool showExit, bool showSideCard, int safeSize)
    : initChannel(initChannel),
      mail(std::move(mail)),
      moreGames(moreGames),
      ysclBtn(ysclBtn),
      showMail(showMail),
      showAdIcon(showAdIcon),
      showLogout(showLogout),
      showExit(showExit),
      showSideCard(showSideCard),
      platform(platform),
      safeSize(safeSize) {}

}  // namespace game
