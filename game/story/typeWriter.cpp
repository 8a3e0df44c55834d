/*
 * A "Writeit" message becomes a delayed start, which adds a fresh typeText that does the typing.
 * That component sets Show and renews counter, and update fades the box in or out accordingly.
 * Callers set the speaker first.
 */
#include "game/story/typeWriter.h"

#include <algorithm>

#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/story/typeText.h"

namespace game {

std::string_view typeWriter::label(Speaker speaker) {
  switch (speaker) {
    case Speaker::Dalko: return "Dalko: ";
    case Speaker::Yaven: return "Yaven: ";
    case Speaker::Radio: break;
  }
  return "Radio: ";
}

void typeWriter::setSpeaker(Speaker speaker) {
  const std::string& picture = speaker == Speaker::Dalko ? Dalko : speaker == Speaker::Yaven ? Yaven : Telsiz;
  if (avatar) avatar->texture = picture;
  Name = label(speaker);
}

bool typeWriter::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name != "Writeit") return false;
  Writeit(arg.text());
  return true;
}

void typeWriter::Writeit(const std::string& text) {
  // A line still waiting for its first character gives way to this one, as a typed one does.
  stopSequence(pendingStart_);
  pendingStart_ = startSequence(startLine(text));
}

th::Sequence typeWriter::startLine(std::string text) {
  world().events().raise(kLineStartEvent);
  counter = kHoldSeconds;
  // Removing the old component stops its line, so two never type into the same text.
  if (auto* typing = gameObject().getComponent<typeText>()) world().destroy(*typing);
  co_await th::waitSeconds(kStartDelay);
  // Cleared because this start is no longer pending; a later Writeit must not stop it by a stale
  // handle.
  pendingStart_ = 0;
  gameObject().addComponent<typeText>().type(Name + text);
}

void typeWriter::update() {
  const float dt = time().deltaTime;
  const float alpha = avatar ? avatar->color.a : 0.0f;
  if (Show && alpha < 1) {
    // Alpha changes by the frame's seconds, so a full fade takes about 1 s.
    setBoxAlpha(std::min(1.0f, alpha + dt));
  } else if (!Show && alpha > 0) {
    setBoxAlpha(std::max(0.0f, alpha - dt));
    // The text goes as soon as the fade-out begins, ahead of the box.
    if (auto* text = gameObject().getComponent<th::Text>()) text->text.clear();
  }
  counter -= dt;
  if (counter < 0) Show = false;
}

void typeWriter::setBoxAlpha(float alpha) {
  if (avatar) avatar->color.a = alpha;
  if (parentm) parentm->color.a = alpha / kBackgroundFaintness;
}

}  // namespace game
