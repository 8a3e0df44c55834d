/*
 * Stops the truck that enters, hangs smoke on it and hands the stage's lines to playScene.
 */
#include "game/story/events/Stage16TruckStop.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/story/events/StoryCues.h"

namespace game {

void Stage16TruckStop::onTriggerEnter(th::Collider& other) {
  if (once || !isPlayerCollider(other)) return;
  TRK_CarControllerV3* truck = breakDown(other);
  if (!truck) return;
  once = true;
  if (auto* templates = world().findSystem<th::Templates>())
    if (th::GameObject* made = templates->instantiate(uralsmoke, th::Vector3::zero(), th::Quaternion::identity())) {
      made->transform().setParent(&truck->transform());
      // Zeroed after parenting, so it means the truck's origin; the smoke was made at the world's
      // origin.
      made->transform().setLocalPosition(th::Vector3::zero());
    }
  startSequence(playScene(*this, kBreakdownLead, kStage16Lines));
}

}  // namespace game
