/*
 * Two lessons run side by side. The gear hint is made at creation and ends in update when the
 * lever reaches D; the drive selector's lesson starts from the trigger. Both get their hints from
 * makeSlidingHint, which tutorial_2 uses as well.
 */
#include "game/story/events/tutroail_1.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/story/events/StoryCues.h"
#include "game/truck/WheelSelector.h"

namespace game {

th::GameObject* makeSlidingHint(th::World& world, const th::Template& hint, th::GameObject* start,
                                th::GameObject* target, th::Vector3 scale, bool throughStart) {
  auto* templates = world.findSystem<th::Templates>();
  // Everything is checked before instantiating, so a missing end point never leaves a hint without
  // a path.
  if (!templates || hint.empty() || !start || !target) {
    world.log().error("Tutorial: a sliding hint lacks its template or its start or target point");
    return nullptr;
  }
  th::GameObject* made = templates->instantiate(hint, th::Vector3::zero(), th::Quaternion::identity());
  if (!made) return nullptr;
  pointSlidingHint(*made, *start, *target);
  th::Transform& t = made->transform();
  // The order decides what the scale is relative to: the start point here, the target's parent in
  // the other branch.
  if (throughStart) {
    t.setParent(&start->transform());
    t.setLocalScale(scale);
    t.setParent(target->transform().parent());
  } else {
    t.setParent(target->transform().parent());
    t.setLocalScale(scale);
  }
  // Placed last and in world space, so the hint lands on the start point whatever its parent.
  t.setPosition(start->transform().position());
  return made;
}

void tutroail_1::awake() {
  if (wrenchb) wrenchb->setInteractable(false);
  if (wrench) wrench->setInteractable(false);
  if (ceker) ceker->setInteractable(false);
  gho = makeSlidingHint(world(), Handlegear, GearStartPos.get(), GearEndPos.get(), th::Vector3::one());
}

void tutroail_1::update() {
  // Destroying the hint empties gho, which keeps this from running again while the lever stays at
  // D.
  if (!Gear || Gear->value() != kDrive || !gho) return;
  world().destroy(*gho);
  if (th::GameObject* gas = world().find(kGasObject)) startPulse(*gas);
}

void tutroail_1::onTriggerEnter(th::Collider& other) {
  if (once || !isPlayerCollider(other)) return;
  once = true;
  if (torqanlat) torqanlat->setActive(true);
  th::GameObject* shift = world().find(WheelSelector::kObjectName);
  // A missing selector only costs the flag; the unlock and the hint below still go ahead.
  if (auto* selector = shift ? shift->getComponent<WheelSelector>() : nullptr)
    selector->Tutorial = true;
  else
    log().warning("tutroail_1: no drive selector on \"TorqShift\"; its explanation stays until closed");
  if (ceker) ceker->setInteractable(true);
  makeSlidingHint(world(), HandleTorq, torqtutostart.get(), torqtutotarget.get(), kTorqueHintScale);
}

}  // namespace game
