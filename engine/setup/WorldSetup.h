#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/host/Host.h"
#include "engine/platform/Platform.h"

namespace th {

class World;

/// The services a world may do without, each opted in: the game takes them all, a test what it
/// needs.
struct WorldParts {
  bool physics = false;
  bool render = false;
  /// Textures from the assets folder, and downloaded pictures by their address when `downloads`.
  bool textures = false;
  bool downloads = false;

  static constexpr WorldParts everything() { return {true, true, true, true}; }
};

/// How a world's services are made.
struct WorldSetupDef {
  /// Where the preference store lives.
  std::filesystem::path prefsDir;
  AudioSystem::Backend audio = AudioSystem::Backend::Automatic;
  /// Device values for the platform; the machine is probed when empty.
  std::optional<DeviceInfo> device;
  WorldParts parts;
};

/// Adds the engine's services in the order the frame relies on: Resources, Templates,
/// SceneManager, Prefs, Input, Platform, TweenSystem, EventSystem, PhysicsWorld, AudioSystem,
/// RenderSystem, WebDownloads, TextureLibrary (the parts left out are skipped). The game adds its
/// own services after these and the host last (`addHost`), so host replies come after a scene change.
void setUpWorld(World& world, const WorldSetupDef& def);

/// Adds the HostBridge over `host`.
void addHost(World& world, std::unique_ptr<Host> host);

}  // namespace th
