#include "app/GameSetup.h"

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/host/HostBridge.h"
#include "engine/host/DesktopHost.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/net/WebDownloads.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/story/Story.h"

namespace app {

void setUpGameWorld(th::World& world, GameSetupDef def) {
  world.addSystem<th::Resources>(th::Resources::defaultRoot(), world.log());
  world.addSystem<th::Templates>(world);
  world.addSystem<th::SceneManager>(world);
  world.addSystem<th::Prefs>(def.dataDir, world.log());
  world.addSystem<th::Input>();
  world.addSystem<th::Platform>(world);
  world.addSystem<th::TweenSystem>(world);
  world.addSystem<th::EventSystem>(world);
  world.addSystem<th::PhysicsWorld>();
  world.addSystem<th::AudioSystem>(world.log(), def.audio);
  world.addSystem<th::RenderSystem>();
  auto& downloads = world.addSystem<th::WebDownloads>(world.log());
  auto& textures = world.addSystem<th::TextureLibrary>(th::TextureLibrary::defaultFolder(), world.log());
  // A raw image showing a downloaded picture names it by its address.
  textures.addResolver([&downloads](std::string_view address) { return downloads.picture(address); });
  game::addStorySystems(world);
  if (def.host) {
    world.addSystem<th::HostBridge>(std::move(def.host));
  } else {
    auto desktop = std::make_unique<th::DesktopHost>(th::DesktopHost::defaultFolder(), world.log());
    th::DesktopHost& host = *desktop;
    world.addSystem<th::HostBridge>(std::move(desktop));
    world.addSystem<th::DesktopHostClock>(host);
  }
  content::registerContent(world);
}

}  // namespace app
