/*
 * Switches the rain drops of the canvas's WaterEffectEngine on and off as the truck enters and
 * leaves the trigger. The flag once links the two handlers: enter acts only while it is clear,
 * exit only while it is set. The effect is looked up anew at each switch, so no pointer to it is
 * kept.
 */
#include "game/terrain/RainStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/terrain/WaterEffectEngine.h"

namespace game {

namespace {
// The truck's colliders sit on its children; its body's object carries the tag.
bool isTruck(const th::Collider& collider) {
  if (collider.gameObject().compareTag(RainStarter::kPlayerTag)) return true;
  const th::Rigidbody* body = collider.attachedRigidbody();
  return body && body->gameObject().compareTag(RainStarter::kPlayerTag);
}
}  // namespace

void RainStarter::onTriggerEnter(th::Collider& other) {
  if (once || !isTruck(other)) return;
  if (auto* effect = WaterEffectEngine::onCanvas(world()))
    effect->Water = true;
  else
    log().warning("RainStarter: no WaterEffectEngine on \"Canvas\"; no rain drops shown");
  // Set even when no effect was found, so the truck's other colliders do not repeat the warning
  // during the same visit.
  once = true;
}

void RainStarter::onTriggerExit(th::Collider& other) {
  if (!once || !isTruck(other)) return;
  if (auto* effect = WaterEffectEngine::onCanvas(world())) effect->Water = false;
  once = false;
}

}  // namespace game
