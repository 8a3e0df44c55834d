/*
 * Helpers the story triggers share for recognising the truck, speaking a line and drawing
 * attention to a control.
 */
#include "game/story/events/StoryCues.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/truck/Pulse.h"

namespace game {

bool sayLine(th::World& world, Speaker speaker, std::string_view id) {
  th::GameObject* info = world.find(kInfoTextObject);
  auto* writer = info ? info->getComponent<typeWriter>() : nullptr;
  if (!writer) {
    world.log().error("Story: no \"InfoText\" with a typeWriter for line \"" + std::string(id) + "\"");
    return false;
  }
  // The speaker must be in place before the line is requested, because the writer takes its label
  // from it.
  writer->setSpeaker(speaker);
  info->sendMessage("LangThis", std::string(id));
  return true;
}

bool isPlayerCollider(const th::Collider& collider) {
  // A wheel or body part need not carry the tag itself: it passes through the object of the rigid
  // body it is attached to.
  if (collider.gameObject().compareTag(kPlayerTag)) return true;
  const th::Rigidbody* body = collider.attachedRigidbody();
  return body && body->gameObject().compareTag(kPlayerTag);
}

void pointSlidingHint(th::GameObject& hint, th::GameObject& start, th::GameObject& target) {
  hint.sendMessage(kHintStartMessage, &start);
  hint.sendMessage(kHintTargetMessage, &target);
}

void startPulse(th::GameObject& object) {
  // This check lets update methods call in every frame without stacking pulses.
  if (!object.getComponent<buttondikkat>()) object.addComponent<buttondikkat>();
}

}  // namespace game
