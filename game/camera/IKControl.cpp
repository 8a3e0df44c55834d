/*
 * Moves a hand object after a changing goal and pins a figure's limbs to scene objects through its
 * animator. ChangeGear, HoldCrank and ReleaseCrank, called directly or by name through onMessage,
 * only choose the goal. update then brings RightHandFollow closer, and onAnimatorIK holds the hand
 * to RightHandFollow and not to the goal, so a change of goal shows as a glide.
 */
#include "game/camera/IKControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "game/camera/WinchState.h"

namespace game {

void IKControl::start() {
  animator = gameObject().getComponent<th::Animator>();
  // Starts the follow object on the wheel hold, so the hand does not glide in from elsewhere on
  // the first frames.
  if (RightHandFollow && rightHandObj)
    RightHandFollow->transform().setPositionAndRotation(rightHandObj->transform().position(),
                                                        rightHandObj->transform().rotation());
  Target = rightHandObj;
  if (th::GameObject* canvas = world().find("Canvas"))
    for (const auto& c : canvas->components())
      if (c->alive() && dynamic_cast<WinchState*>(c.get())) {
        myh = c.get();
        break;
      }
}

bool IKControl::winchConnected() const {
  // An empty reference casts to null, so a scene without a winch counts as not connected.
  const auto* winch = dynamic_cast<const WinchState*>(myh.get());
  return winch && winch->winchConnected();
}

void IKControl::HoldCrank() { Target = Crank; }
void IKControl::ReleaseCrank() { Target = rightHandObj; }

void IKControl::ChangeGear() {
  // One reach at a time: a second sequence would overlap the first, whose end would pull the hand
  // off the knob early.
  if (Changing) return;
  startSequence(gearReach());
}

th::Sequence IKControl::gearReach() {
  Changing = true;
  Target = GearKnob;
  co_await th::waitSeconds(kGearReachSeconds);
  Changing = false;
  // The winch is asked after the wait, so one connected during the reach gets the hand. This also
  // replaces any goal that HoldCrank or ReleaseCrank set in the meantime.
  Target = winchConnected() ? Crank : rightHandObj;
}

void IKControl::update() {
  if (!Target || !RightHandFollow) return;
  th::Transform& hand = RightHandFollow->transform();
  const th::Transform& goal = Target->transform();
  if (goal.position() == hand.position()) return;
  // Easing alone would only approach the goal, so the last 5 cm are taken in one step.
  if (th::Vector3::distance(goal.position(), hand.position()) > kSnapDistance) {
    const float t = th::mathf::frameShare(kChaseRate, time().deltaTime);
    hand.setPositionAndRotation(th::Vector3::lerp(hand.position(), goal.position(), t),
                                th::Quaternion::slerp(hand.rotation(), goal.rotation(), t));
  } else {
    hand.setPositionAndRotation(goal.position(), goal.rotation());
  }
}

void IKControl::onAnimatorIK(int) {
  if (!animator) return;
  if (!ikActive) {
    animator->setIKPositionWeight(th::IKGoal::RightHand, 0);
    animator->setIKRotationWeight(th::IKGoal::RightHand, 0);
    animator->setLookAtWeight(0);
    return;
  }
  if (lookObj) {
    animator->setLookAtWeight(1);
    animator->setLookAtPosition(lookObj->transform().position());
  }
  if (rightHandObj && RightHandFollow) animator->holdIKGoal(th::IKGoal::RightHand, RightHandFollow->transform());
  if (leftHandObj) animator->holdIKGoal(th::IKGoal::LeftHand, leftHandObj->transform());
  if (RightFootPos) animator->holdIKGoal(th::IKGoal::RightFoot, RightFootPos->transform());
}

// Returns false for an unknown name, which tells the caller that nothing here handled it.
bool IKControl::onMessage(std::string_view name, const th::MessageArg& arg) {
  if (name == "SetIkActive")
    ikActive = arg.toInt() != 0;
  else if (name == "ChangeGear")
    ChangeGear();
  else if (name == "HoldCrank")
    HoldCrank();
  else if (name == "ReleaseCrank")
    ReleaseCrank();
  else
    return false;
  return true;
}

}  // namespace game
