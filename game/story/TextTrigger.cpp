/*
 * Hides its own mesh at creation, then waits for a collider tagged "Player" and passes the speaker
 * and the line id to "InfoText".
 */
#include "game/story/TextTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/story/typeWriter.h"

namespace game {

namespace {
constexpr const char* kDialogueObject = "InfoText";
constexpr const char* kTruckTag = "Player";
}  // namespace

void TextTrigger::awake() {
  if (auto* renderer = gameObject().getComponent<th::MeshRenderer>()) renderer->setEnabled(false);
}

void TextTrigger::onTriggerEnter(th::Collider& other) {
  if (once || !other.gameObject().compareTag(kTruckTag)) return;
  th::GameObject* info = world().find(kDialogueObject);
  auto* writer = info ? info->getComponent<typeWriter>() : nullptr;
  if (!writer) {
    log().error("TextTrigger on \"" + name() + "\": no \"InfoText\" with a typeWriter for line \"" + s + "\"");
    return;
  }
  // Set before the line is requested, since the writer puts the speaker's label in front of the
  // text it types.
  writer->setSpeaker(Dalko ? Speaker::Dalko : Yaven ? Speaker::Yaven : Speaker::Radio);
  info->sendMessage("LangThis", s);
  // Set only on success, so a failed lookup leaves the trigger ready for the next entry.
  once = true;
}

}  // namespace game
