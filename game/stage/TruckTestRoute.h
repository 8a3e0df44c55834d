#pragma once
#include <ostream>

namespace th {
class World;
}

namespace game {

/// Builds a straight test route in `world` (flat ground, the truck, a stage controller on
/// "Canvas", a finish zone 60 m ahead), drives it with scripted inputs (lever to D, 2x, full
/// throttle) and prints heat, speed and the stage result to `out`. The world needs the physics,
/// preference, scene and host services and the host receiver, as the game's own world has.
/// Returns 0 when the stage finished, 1 otherwise.
int runTruckTestRoute(th::World& world, std::ostream& out);

}  // namespace game
