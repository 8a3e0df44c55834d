#include "content/StartScene.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/ClientIdeMessage.h"
#include "game/publisher/QVADManager.h"
#include "game/stage/BuildList.h"

namespace content {

namespace {
constexpr const char* kReceiverName = "ClientIdeMessage";
}

void OpenLaunchLoader::start() { world().system<th::SceneManager>().loadScene(game::scenes::kLaunchLoader); }

void buildStartScene(th::World& world) {
  th::World::CreationBatch batch(world);
  world.createObject(std::string(game::QVADManager::kObjectName)).addComponent<game::QVADManager>();
  world.createObject(kReceiverName).addComponent<game::ClientIdeMessage>();
  world.createObject("StartScene").addComponent<OpenLaunchLoader>();
}

}  // namespace content
