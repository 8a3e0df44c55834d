/*
 * Poses the right hand and head of two figures through inverse kinematics. For MertuIkControl,
 * lateUpdate takes the hand weight from the brake and eases lookObj towards Target, a trigger
 * starts a timed sequence that swaps Target, and onAnimatorIK applies the result. YavenMenuIK
 * holds its hand without a varying weight and finds its look object by name. Both go through
 * applyLook, whose result decides whether the hand is held at all.
 */
#include "game/camera/MertuIkControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/vehicle/VehicleController.h"

namespace game {
namespace {

/// The look-at part shared by the figures; false when the figure keeps its animated pose.
bool applyLook(th::Animator& animator, bool ikActive, const th::Ref<th::GameObject>& lookObj) {
  if (!ikActive) {
    animator.setIKPositionWeight(th::IKGoal::RightHand, 0);
    animator.setIKRotationWeight(th::IKGoal::RightHand, 0);
    animator.setLookAtWeight(0);
    // Makes the callers skip their hand hold, which would otherwise work against the weights just
    // cleared.
    return false;
  }
  if (lookObj) {
    animator.setLookAtWeight(1);
    animator.setLookAtPosition(lookObj->transform().position());
  }
  return true;
}


}  // namespace

void MertuIkControl::start() {
  animator = gameObject().getComponent<th::Animator>();
  if (th::GameObject* truck = world().findWithTag("Player")) myc = truck->getComponent<th::VehicleController>();
  Target = LookForward;
}

void MertuIkControl::lateUpdate() {
  // With no truck controller the weight is 0; with one, half braking gives a half-strength hold.
  Weight = myc ? myc->brakeInput : 0;
  if (lookObj && Target)
    lookObj->transform().setPosition(th::Vector3::lerp(lookObj->transform().position(), Target->transform().position(),
                                                       th::mathf::frameShare(kLookRate, time().deltaTime)));
}

void MertuIkControl::onAnimatorIK(int) {
  if (!animator || !applyLook(*animator, ikActive, lookObj)) return;
  if (rightHandObj) animator->holdIKGoal(th::IKGoal::RightHand, rightHandObj->transform(), Weight);
}

void MertuIkControl::onTriggerEnter(th::Collider& other) {
  const th::Rigidbody* body = other.attachedRigidbody();
  // The tag may sit on the collider's own object or on the object of the rigidbody it belongs to,
  // so both are checked.
  const bool tagged = other.gameObject().compareTag("CamTrigger") || (body && body->gameObject().compareTag("CamTrigger"));
  if (!tagged || Once) return;
  startSequence(lookAtDriver());
}

// Timeline for a trigger at 0 s: the look goal turns to the driver at 1 s and forward again at 4
// s, and the next trigger is accepted at 12 s. Once stays set throughout, so triggers in between
// are dropped, not queued.
th::Sequence MertuIkControl::lookAtDriver() {
  Once = true;
  co_await th::waitSeconds(kLookDelay);
  Target = LookDriver;
  co_await th::waitSeconds(kLookHold);
  Target = LookForward;
  co_await th::waitSeconds(kRearm);
  Once = false;
}

void YavenMenuIK::start() { animator = gameObject().getComponent<th::Animator>(); }

void YavenMenuIK::update() {
  // The search by name runs only while the reference is empty, so a found crow is kept and frames
  // without one try again.
  if (!lookObj)
    if (th::GameObject* crow = world().find(kCrowName)) lookObj = crow;
}

void YavenMenuIK::onAnimatorIK(int) {
  if (!animator || !applyLook(*animator, ikActive, lookObj)) return;
  if (rightHandObj) animator->holdIKGoal(th::IKGoal::RightHand, rightHandObj->transform());
}

}  // namespace game
