/*
 * Each label sleeps for a random delay, then sends "InfoText" its object and its name; the text is
 * put in place when a "Corrected" message arrives.
 */
#include "game/story/TranslateME.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/story/fontShow.h"

namespace game {

namespace {
constexpr const char* kDialogueObject = "InfoText";
}  // namespace

void TranslateME::awake() { startSequence(translate()); }

bool TranslateME::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name != "Corrected") return false;
  // The message counts as handled even when the object has no text to change.
  if (auto* label = gameObject().getComponent<th::Text>()) label->text = arg.text();
  return true;
}

th::Sequence TranslateME::translate() {
  co_await th::waitRealSeconds(random().range(kMinimumDelay, kMaximumDelay));
  // Both objects are looked up after the wait, so the pointers are never held across a suspension.
  auto* label = gameObject().getComponent<th::Text>();
  th::GameObject* info = world().find(kDialogueObject);
  if (!label || !info) {
    log().error("TranslateME on \"" + name() + "\": " +
                (label ? "no \"InfoText\" object in the scene" : "the object has no text"));
    co_return;
  }
  if (auto* fonts = info->getComponent<fontShow>()) label->font = fonts->labelFont();
  // No wait separates these two messages, so a label's object and name go out as a pair, with no
  // other label's request between them.
  info->sendMessage("Objer", &gameObject());
  info->sendMessage("Langme", name());
  label->horizontalOverflow = th::Text::HorizontalOverflow::Overflow;
  label->verticalOverflow = th::Text::VerticalOverflow::Overflow;
}

}  // namespace game
