/*
 * Describes the running game as one JSON object, looking each fact up in the world at the moment
 * of the call and keeping nothing between calls.
 */
#include "app/StatusReport.h"

#include <nlohmann/json.hpp>

#include "app/ReplayRun.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/common/PrefKeys.h"
#include "game/publisher/services/ADCanvasInfo.h"
#include "game/stage/GameEngine.h"
#include "game/stage/MainMenu.h"

namespace app {

std::string statusJson(th::World& world) {
  nlohmann::json status;
  status["scene"] = world.system<th::SceneManager>().activeScene().name;
  status["frames"] = world.time().frameCount;
  status["coins"] = world.system<th::Prefs>().getInt(game::keys::kPelkoCoins);
  const bool level = world.findObjectOfType<game::GameEngine>() != nullptr;
  // The stored stage does not tell whether a level is open, so the presence of a GameEngine
  // decides; -1 sets that case apart from stage 0.
  status["stage"] = level ? world.system<th::Prefs>().getInt(game::keys::kStage) : -1;
  status["stagePassed"] = stageOutcome(world) == "stage finished";
  const auto* ad = world.findObjectOfType<game::ADCanvasInfo>();
  // A missing component, an empty reference and a hidden object all come out as false; the
  // promotion below is tested the same way.
  status["nativeAd"] = ad && ad->NativeAd && ad->NativeAd->activeInHierarchy();
  const auto* promotion = world.findObjectOfType<game::InAd>();
  status["promotion"] = promotion && promotion->InAdOb && promotion->InAdOb->activeInHierarchy();
  // Set first so that the key is there, as null, when no truck is found.
  status["truck"] = nullptr;
  if (th::GameObject* truck = world.findWithTag(game::GameEngine::kPlayerTag)) {
    auto* body = truck->getComponent<th::Rigidbody>();
    // The stepped position, as in truckPose, so both reports agree on where the truck is.
    const th::Vector3 p = body ? body->steppedPosition() : truck->transform().position();
    status["truck"] = {p.x, p.y, p.z};
  }
  return status.dump();
}

}  // namespace app
