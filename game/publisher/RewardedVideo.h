#pragma once
#include <string_view>

#include "game/publisher/ClientIdeSystem.h"

namespace th {
class World;
}

namespace game {

/// Reward tags of the rewarded-video requests.
namespace reward {
inline constexpr std::string_view kBrawns = "Brawns";
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kSign = "sign";
inline constexpr std::string_view kDraws = "Draws";
inline constexpr std::string_view kGirdDraw = "GirdDraw";
inline constexpr std::string_view kUnlockSkin = "unlockSkin";
inline constexpr std::string_view kBuy = "buy";
inline constexpr std::string_view kRandomProps = "Random props";
inline constexpr std::string_view kLuckyBagRain = "Lucky bag rain";
}  // namespace reward

/// Asks the host for a rewarded video with `tag`; `completion` hears whether it was watched.
/// The receiver holds one pending answer: a newer request replaces this one, which is then never
/// answered. Test form: the host sees "TestADShowVideo", else "ADShowVideo".
void requestRewardedVideo(th::World& world, std::string_view tag, CallForm form, VideoCompletion completion);

}  // namespace game
