#pragma once
#include <string_view>

/// The build positions and scene names every scene change relies on.
namespace game::scenes {

inline constexpr int kStartScene = 0;
inline constexpr int kLaunchLoader = 1;
inline constexpr int kMenu = 2;
/// Level scenes start here; a level's number is its position minus kLevelOffset.
inline constexpr int kFirstLevel = 3;
inline constexpr int kLevelOffset = 1;
/// The ending, the position after the last level scene: Next after the last stage opens it.
inline constexpr int kEnding = 4;

inline constexpr std::string_view kMenuName = "Menu";
inline constexpr std::string_view kLoadingName = "Loading";
inline constexpr std::string_view kEndingName = "Ending";

}  // namespace game::scenes
