#include "engine/setup/WorldSetup.h"

#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"
#include "engine/net/WebDownloads.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace th {

void setUpWorld(World& world, const WorldSetupDef& def) {
  world.addSystem<Resources>(Resources::defaultRoot(), world.log());
  world.addSystem<Templates>(world);
  world.addSystem<SceneManager>(world);
  world.addSystem<Prefs>(def.prefsDir, world.log());
  world.addSystem<Input>();
  if (def.device)
    world.addSystem<Platform>(world, *def.device);
  else
    world.addSystem<Platform>(world);
  world.addSystem<TweenSystem>(world);
  world.addSystem<EventSystem>(world);
  if (def.parts.physics) world.addSystem<PhysicsWorld>();
  world.addSystem<AudioSystem>(world.log(), def.audio);
  if (def.parts.render) world.addSystem<RenderSystem>();
  WebDownloads* downloads = def.parts.downloads ? &world.addSystem<WebDownloads>(world.log()) : nullptr;
  if (def.parts.textures) {
    auto& textures = world.addSystem<TextureLibrary>(TextureLibrary::defaultFolder(), world.log());
    // A raw image showing a downloaded picture names it by its address.
    if (downloads) textures.addResolver([downloads](std::string_view address) { return downloads->picture(address); });
  }
}

void addHost(World& world, std::unique_ptr<Host> host) { world.addSystem<HostBridge>(std::move(host)); }

}  // namespace th
