/*
 * One entry by the truck starts a single timed sequence that wrecks the wheels at once and then
 * takes away control, motion and finally the scene's current step. The waits add up: control goes
 * at 2 s, the truck freezes at 4 s, the line starts at 5 s and the child comes on at 9 s.
 */
#include "game/story/events/l2s6zilboz.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/events/ScriptedScene.h"
#include "game/story/events/StoryCues.h"
#include "game/truck/TRK_WheelCollider.h"

namespace game {

void l2s6zilboz::awake() {
  if (!carc) carc = world().findObjectOfType<TRK_CarControllerV3>();
}

void l2s6zilboz::onTriggerEnter(th::Collider& other) {
  if (once || !carc) return;
  th::GameObject& truckObject = carc->gameObject();
  const th::Rigidbody* body = other.attachedRigidbody();
  // Compares against the very truck held in carc, directly or through the collider's body, so tags
  // play no part.
  if (&other.gameObject() != &truckObject && !(body && &body->gameObject() == &truckObject)) return;
  once = true;
  startSequence(crash());
}

th::Sequence l2s6zilboz::crash() {
  if (auto* source = gameObject().getComponent<th::AudioSource>(); source && crashSound) source->playOneShot(crashSound);
  // These raw pointers are used up before the first wait; later steps go through carc, which is
  // tested again since the truck may be gone by then.
  std::vector<TRK_WheelCollider*> torn{carc->RearRightWheelCollider.get(), carc->RearLeftWheelCollider.get()};
  for (size_t i = 0; i < carc->ExtraRearWheelsCollider.size() && i < kBrokenExtraWheels; ++i)
    torn.push_back(carc->ExtraRearWheelsCollider[i].get());
  for (TRK_WheelCollider* wheel : torn)
    if (wheel && wheel->wheelCollider) {
      wheel->wheelCollider->camber = kBrokenCamber;
      wheel->wheelCollider->radius = kBrokenRadius;
    }
  carc->def.engineTorque = 0;
  co_await th::waitSeconds(kControlLoss);
  if (carc) carc->canControl = false;
  co_await th::waitSeconds(kFreeze);
  if (carc)
    if (th::Rigidbody* body = carc->body()) body->isKinematic = true;
  // A missing truck skips only its own steps; the line and the next step still follow.
  co_await th::waitSeconds(kLineDelay);
  sayLine(world(), Speaker::Yaven, kLine);
  co_await th::waitSeconds(kLineHold);
  activateFirstChild(gameObject());
}

}  // namespace game
