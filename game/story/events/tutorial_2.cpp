/*
 * The winch controls are locked at creation and unlocked by the trigger; from then on update
 * decides in each frame whether to pulse the button, show the lever hint or finish.
 */
#include "game/story/events/tutorial_2.h"

#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/common/PrefKeys.h"
#include "game/story/events/StoryCues.h"
#include "game/story/events/tutroail_1.h"
#include "game/truck/Pulse.h"

namespace game {

void tutorial_2::awake() {
  if (wrenchb) wrenchb->setInteractable(false);
  if (wrenchs) wrenchs->setInteractable(false);
}

void tutorial_2::onTriggerEnter(th::Collider& other) {
  if (once || !isPlayerCollider(other)) return;
  once = true;
  if (hookShow) hookShow->setActive(true);
  if (wrenchb) wrenchb->setInteractable(true);
  if (wrenchs) wrenchs->setInteractable(true);
}

void tutorial_2::update() {
  const bool hooked = hook && hook->Connected;
  const bool searching = searcher && searcher->Searching;
  // While the player is idle this returns early, so a full lever cannot end the tutorial without a
  // hooked trunk or a running search.
  if (once && !hooked && !searching) {
    if (wrenchb) startPulse(wrenchb->gameObject());
    return;
  }
  // The pulse component itself marks that there is something to undo. The scale is put back by
  // hand so the button does not keep a size from mid-pulse.
  if (wrenchb)
    if (auto* pulse = wrenchb->gameObject().getComponent<buttondikkat>()) {
      world().destroy(*pulse);
      wrenchb->transform().setLocalScale(th::Vector3::one());
      if (hookShow) hookShow->setActive(false);
    }
  if (hooked && !hooker)
    hooker = makeSlidingHint(world(), HookObj, objStart.get(), objTarget.get(), kLeverHintScale, false);
  // Also reached before the trigger fires, when the lever is still locked by awake.
  if (wrenchs && wrenchs->value() == kFullPull) finish();
}

void tutorial_2::finish() {
  if (th::GameObject* gas = world().find(kGasObject)) startPulse(*gas);
  if (auto* prefs = world().findSystem<th::Prefs>()) prefs->setInt(keys::numbered(keys::kLevel, kOpensLevel), 0);
  if (hooker) world().destroy(*hooker);
  world().destroy(gameObject());
}

}  // namespace game
