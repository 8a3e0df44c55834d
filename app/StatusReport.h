#pragma once
#include <string>

namespace th {
class World;
}

namespace app {

/// What the game shows, for a test driving the page: {"scene": the active scene's name, "frames":
/// frames stepped, "coins": the coin balance, "stage": the stage index while a level is showing
/// or -1, "stagePassed": whether its passed screen shows, "nativeAd": whether a native-ad card
/// covers the screen, "promotion": whether the menu's cross-promotion card does, "truck": [x, y, z]
/// or null}.
std::string statusJson(th::World& world);

}  // namespace app
