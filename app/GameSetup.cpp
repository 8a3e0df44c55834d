/*
 * Fills an empty world in layers: engine services first, then the story systems, the host, and
 * last the game's content. The order matters because later steps look up what earlier ones added,
 * as the browser's store flush does with the preferences.
 */
#include "app/GameSetup.h"

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/prefs/Prefs.h"
#include "engine/setup/WorldSetup.h"
#include "game/story/Story.h"

#ifdef __EMSCRIPTEN__
#include "app/web/WebHost.h"
#include "app/web/WebStore.h"
#endif

namespace app {

void setUpGameWorld(th::World& world, GameSetupDef def) {
  th::setUpWorld(world,
                 {.prefsDir = def.dataDir, .audio = def.audio, .device = {}, .parts = th::WorldParts::everything()});
  game::addStorySystems(world);
#ifdef __EMSCRIPTEN__
  world.addSystem<WebStoreFlush>(world.system<th::Prefs>());
#endif
  if (def.host) {
    th::addHost(world, std::move(def.host));
  } else {
#ifdef __EMSCRIPTEN__
    th::addHost(world, std::make_unique<WebHost>(th::DesktopHost::defaultFolder(), world.log()));
#else
    auto desktop = std::make_unique<th::DesktopHost>(th::DesktopHost::defaultFolder(), world.log());
    // The reference is taken while desktop still owns the object, since the move leaves that
    // pointer null. The clock needs the concrete type, which th::Host does not give.
    th::DesktopHost& host = *desktop;
    th::addHost(world, std::move(desktop));
    world.addSystem<th::DesktopHostClock>(host);
#endif
  }
  content::registerContent(world);
}

}  // namespace app
