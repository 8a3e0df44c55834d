/*
 * Waits for the truck to enter the tree's trigger, then has the changer on "Canvas" replace the
 * tree.
 */
#include "game/logging/TreeDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/logging/TreeChanger.h"

namespace game {
namespace {

// The tag may sit on the collider's object, its rigid body's object or the root, so a wheel or
// trailer part below a tagged root counts too.
bool isTruck(th::Collider& other) {
  if (other.gameObject().compareTag("Player")) return true;
  if (const th::Rigidbody* body = other.attachedRigidbody(); body && body->gameObject().compareTag("Player")) return true;
  return other.transform().root().gameObject().compareTag("Player");
}

}  // namespace

void TreeDetector::onTriggerEnter(th::Collider& other) {
  if (Once || !isTruck(other)) return;
  // Set before the swap, so further truck colliders entering do not replace the tree again.
  Once = true;
  th::GameObject* canvas = world().find("Canvas");
  auto* changer = canvas ? canvas->getComponent<TreeChanger>() : nullptr;
  if (changer)
    changer->ChangeTree(gameObject());
  else
    world().log().error("TreeDetector: no TreeChanger on \"Canvas\"");
}

}  // namespace game
