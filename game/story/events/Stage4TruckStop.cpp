/*
 * Turns the player's entry into a breakdown, smoke and a timed conversation.
 */
#include "game/story/events/Stage4TruckStop.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/story/events/StoryCues.h"

namespace game {

void Stage4TruckStop::onTriggerEnter(th::Collider& other) {
  if (once || !isPlayerCollider(other)) return;
  TRK_CarControllerV3* truck = breakDown(other);
  if (!truck) return;
  // A "Player" collider without a truck has already returned, leaving the trigger armed.
  once = true;
  // Without a template system the conversation still plays, only without smoke.
  if (auto* templates = world().findSystem<th::Templates>())
    if (th::GameObject* made = templates->instantiate(smoke, truck->transform().position(), th::Quaternion::identity()))
      made->transform().setParent(&truck->transform());
  startSequence(playScene(*this, kBreakdownLead, kStage4Lines));
}

}  // namespace game
