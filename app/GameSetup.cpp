#include "app/GameSetup.h"

#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/setup/WorldSetup.h"
#include "game/story/Story.h"

namespace app {

void setUpGameWorld(th::World& world, GameSetupDef def) {
  th::setUpWorld(world,
                 {.prefsDir = def.dataDir, .audio = def.audio, .device = {}, .parts = th::WorldParts::everything()});
  game::addStorySystems(world);
  if (def.host) {
    th::addHost(world, std::move(def.host));
  } else {
    auto desktop = std::make_unique<th::DesktopHost>(th::DesktopHost::defaultFolder(), world.log());
    th::DesktopHost& host = *desktop;
    th::addHost(world, std::move(desktop));
    world.addSystem<th::DesktopHostClock>(host);
  }
  content::registerContent(world);
}

}  // namespace app
