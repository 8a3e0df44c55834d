#pragma once
#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/host/Host.h"

namespace th {
class World;
}

namespace app {

/// How a world is set up for playing (the window or the headless runner).
struct GameSetupDef {
  /// Where the preference store lives.
  std::filesystem::path dataDir;
  th::AudioSystem::Backend audio = th::AudioSystem::Backend::Automatic;
  /// The host application; when null, the desktop host (with its clock), or the page's in a browser.
  std::unique_ptr<th::Host> host;
};

/// Adds every service the game needs, in the order the frame relies on, and registers the
/// game's scenes and templates.
void setUpGameWorld(th::World& world, GameSetupDef def);

}  // namespace app
