#pragma once
#include <iosfwd>

namespace th {
class World;
}

namespace content {

/// Template path of the gear-lever hint.
inline constexpr const char* kGearHintTemplate = "UI/GearHint";
/// Level scenes in the build list, from build position 3; the ending follows them.
inline constexpr int kLevelSceneCount = 1;

/// Adds the build list (0 start scene, 1 launch loader, 2 "Menu", 3 the level scene, 4 "Ending",
/// "Loading") and the templates. The world needs a SceneManager and Templates.
void registerContent(th::World& world);

/// The headless run: starts the first level scene, finishes its stage with the developer key,
/// presses next, passes through "Loading" into the next stage, and prints the host calls made
/// to `out`. The world's HostBridge must hold a RecordingHost. Returns 0 when every step held.
int runHeadlessDemo(th::World& world, std::ostream& out);

}  // namespace content
