/*
 * On a timer, casts a ray from the camera towards the truck and gives a struck tree a
 * TreeMatChanger. The truck is looked up once, at start.
 */
#include "game/camera/CamCaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/camera/TreeMatChanger.h"

namespace game {

void CamCaster::start() {
  CheckTimer = kCheckInterval;
  Car = world().findWithTag("Player");
}

void CamCaster::update() {
  CheckTimer -= time().deltaTime;
  if (CheckTimer > 0) return;
  // Restarted before the early exits, so a check that finds no physics or truck also waits a full
  // interval.
  CheckTimer = kCheckInterval;
  auto* physics = world().findSystem<th::PhysicsWorld>();
  if (!physics || !Car) return;
  const th::Transform& truck = Car->transform();
  const th::Vector3 from = transform().position();
  const th::Vector3 aim = truck.position() + truck.forward() * kAimAhead;
  hit = physics->raycast(from, aim - from);
  if (!hit || !hit->collider) return;
  th::GameObject& struck = hit->collider->gameObject();
  if (!struck.compareTag("Tree")) return;
  struck.addComponent<TreeMatChanger>();
  struck.setLayer(static_cast<int>(th::kIgnoreRaycastLayer));
}

}  // namespace game
