#pragma once

namespace th {
class World;
}

namespace game {

/// Adds the story's per-world services (the game text table, the shell language) unless present.
/// Call once when the world is set up, before its first frame.
void addStorySystems(th::World& world);

}  // namespace game
