#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace content::ui::testing {

/// One screen a player can reach in the shell: how to open it over the home screen and close it.
struct Screen {
  std::string name;
  std::function<void(th::World&)> open;
  std::function<void(th::World&)> close;
};

/// The game's world as the app sets it up (desktop host without its timed pushes, silent audio)
/// in `dataDir`, stepped from the start scene to the menu's home screen at `width` x `height`.
/// With `chinese` the device speaks Chinese, so the shell does too.
void openHomeScreen(th::World& world, const std::filesystem::path& dataDir, int width, int height,
                    bool chinese = false);
/// Steps `seconds` of real time in frames of 1/60 s.
void runRealSeconds(th::World& world, double seconds);
/// Every shell screen: the home screen, the stage select's two views, steering, the menu's
/// cross-promotion card, settings, each panel, and the publisher's reminder and promotion.
std::vector<Screen> shellScreens();

}  // namespace content::ui::testing
