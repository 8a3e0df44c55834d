/*
 * Steps shared by the breakdown scenes: a trigger first calls breakDown, then runs playScene as a
 * sequence on itself.
 */
#include "game/story/events/ScriptedScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/events/StoryCues.h"

namespace game {

namespace {
TRK_CarControllerV3* truckOf(const th::Collider& collider) {
  // Parents are searched first; the rigid body's object covers a collider that sits outside the
  // controller's own branch.
  if (auto* truck = collider.gameObject().getComponentInParent<TRK_CarControllerV3>()) return truck;
  th::Rigidbody* body = collider.attachedRigidbody();
  return body ? body->gameObject().getComponent<TRK_CarControllerV3>() : nullptr;
}
}  // namespace

TRK_CarControllerV3* breakDown(th::Collider& other) {
  TRK_CarControllerV3* truck = truckOf(other);
  if (!truck) return nullptr;
  truck->KillEngine();
  truck->canControl = false;
  return truck;
}

void activateFirstChild(th::GameObject& object) {
  if (object.transform().childCount() > 0) object.transform().child(0).gameObject().setActive(true);
}

// The span is read again after every wait, so the array behind it must outlive the sequence; the
// stages pass constexpr arrays.
th::Sequence playScene(th::Component& owner, float lead, std::span<const ScriptLine> lines) {
  if (lead > 0) co_await th::waitSeconds(lead);
  for (const ScriptLine& line : lines) {
    sayLine(owner.world(), line.speaker, line.id);
    // With a lead of 1 and waits of 2, 2, 2, 2 and 4, the child comes on after about 13 s.
    co_await th::waitSeconds(line.waitAfter);
  }
  activateFirstChild(owner.gameObject());
}

}  // namespace game
