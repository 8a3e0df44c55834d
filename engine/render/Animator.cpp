/*
 * Poses a figure as a set of world-space joint positions, rebuilt from a fixed rest pose on each
 * solve(). Components then get their callback to set goals, after which arms and legs are bent by
 * two-bone IK, hand and foot rotations are blended, and the head direction is turned. Goals and
 * weights persist between passes, so a goal keeps pulling until its weight is set to 0.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace th {
namespace {

/// Rest pose joint offsets from the hips, metres for a 1.75 m figure, facing +Z.
constexpr Vector3 kRest[Animator::JointCount] = {
    {0, 0, 0},          {0, 0.3f, 0},         {0, 0.5f, 0},        {0, 0.62f, 0},
    {-0.2f, 0.48f, 0},  {-0.23f, 0.2f, -0.02f}, {-0.25f, -0.06f, 0}, {0.2f, 0.48f, 0},
    {0.23f, 0.2f, -0.02f}, {0.25f, -0.06f, 0}, {-0.1f, 0, 0},       {-0.1f, -0.44f, 0.03f},
    {-0.1f, -0.88f, 0}, {0.1f, 0, 0},         {0.1f, -0.44f, 0.03f}, {0.1f, -0.88f, 0},
};
constexpr float kReachSlack = 0.999f;  // keeps a fully stretched limb from a degenerate bend

}  // namespace

void Animator::setIKPosition(IKGoal goal, Vector3 position) { goals_[static_cast<size_t>(goal)].position = position; }
Vector3 Animator::ikPosition(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].position; }
void Animator::setIKPositionWeight(IKGoal goal, float weight) {
  goals_[static_cast<size_t>(goal)].weight = mathf::clamp01(weight);
}
float Animator::ikPositionWeight(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].weight; }
void Animator::setIKRotation(IKGoal goal, Quaternion rotation) {
  // Normalized because the slerp in solve() expects unit quaternions.
  goals_[static_cast<size_t>(goal)].rotation = rotation.normalized();
}
Quaternion Animator::ikRotation(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].rotation; }
void Animator::setIKRotationWeight(IKGoal goal, float weight) {
  goals_[static_cast<size_t>(goal)].rotationWeight = mathf::clamp01(weight);
}
float Animator::ikRotationWeight(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].rotationWeight; }
// Copies the target's current pose and keeps no link to it, so following a moving target takes a
// call in each pass.
void Animator::holdIKGoal(IKGoal goal, const Transform& target, float weight) {
  setIKPositionWeight(goal, weight);
  setIKPosition(goal, target.position());
  setIKRotationWeight(goal, weight);
  setIKRotation(goal, target.rotation());
}
void Animator::setLookAtWeight(float weight) { lookWeight_ = mathf::clamp01(weight); }

void Animator::restPose() {
  const Transform& t = transform();
  const Quaternion rotation = t.rotation();
  // The hips' offset is zero, so the object's position is the hips, not the feet. At scale 2 the
  // head sits 1.24 above it.
  for (int j = 0; j < JointCount; ++j) joints_[j] = t.position() + rotation * (kRest[j] * scale_);
  headForward_ = t.forward();
}

void Animator::bendLimb(Joint root, Joint middle, Joint end, const Goal& goal, Vector3 bendHint) {
  if (goal.weight <= 0) return;
  const Vector3 start = joints_[root];
  const float upper = Vector3::distance(start, joints_[middle]);
  const float lower = Vector3::distance(joints_[middle], joints_[end]);
  // A partial weight moves the target, not the finished pose: at 0.5 the limb reaches for the
  // point halfway between its rest end and the goal.
  const Vector3 target = Vector3::lerp(joints_[end], goal.position, goal.weight);
  Vector3 toTarget = target - start;
  float reach = toTarget.magnitude();
  if (reach < 1e-5f) return;
  const Vector3 dir = toTarget / reach;
  // Limits the reach to just under the limb's length, so with a far goal the hand or foot stops
  // short in the goal's direction.
  reach = std::min(reach, (upper + lower) * kReachSlack);
  // Law of cosines: how far along the reach the middle joint sits, and how far off it.
  const float along = (upper * upper - lower * lower + reach * reach) / (2 * reach);
  // With both bones 0.4 long and a reach of 0.6, along is 0.3 and off is about 0.26. The max keeps
  // rounding, or a target too close for unequal bones, from giving the root a negative number.
  const float off = std::sqrt(std::max(0.0f, upper * upper - along * along));
  Vector3 side = Vector3::projectOnPlane(bendHint, dir);
  // A hint parallel to the limb leaves nothing after projection, so the figure's up direction
  // decides the bend instead.
  if (side.sqrMagnitude() < 1e-8f) side = Vector3::projectOnPlane(transform().up(), dir);
  side = side.normalized();
  joints_[middle] = start + dir * along + side * off;
  joints_[end] = start + dir * reach;
}

void Animator::solve() {
  // Must come first: callbacks then see the rest joints, and bendLimb measures bone lengths from
  // them, so lengths do not drift from pass to pass.
  restPose();
  for (const auto& c : gameObject().components())
    if (c->alive() && c->isActiveAndEnabled()) world().guarded(*c, "onAnimatorIK", [&] { c->onAnimatorIK(0); });
  const Vector3 forward = transform().forward();
  const Vector3 right = transform().right();
  auto goal = [&](IKGoal g) -> const Goal& { return goals_[static_cast<size_t>(g)]; };
  // The hints send elbows backwards and outwards, and knees forwards.
  bendLimb(LeftShoulder, LeftElbow, LeftHand, goal(IKGoal::LeftHand), Vector3::zero() - forward - right);
  bendLimb(RightShoulder, RightElbow, RightHand, goal(IKGoal::RightHand), right - forward);
  bendLimb(LeftHip, LeftKnee, LeftFoot, goal(IKGoal::LeftFoot), forward);
  bendLimb(RightHip, RightKnee, RightFoot, goal(IKGoal::RightFoot), forward);
  const Quaternion own = transform().rotation();
  // goals_ and endRotations_ share the IKGoal index. Rotation has its own weight, so it applies
  // even where the position weight is 0.
  for (size_t g = 0; g < endRotations_.size(); ++g)
    endRotations_[g] = Quaternion::slerp(own, goals_[g].rotation, goals_[g].rotationWeight);
  if (lookWeight_ > 0) {
    // Skipped for a target at the head itself, which gives no direction; headForward_ then keeps
    // the forward direction set by restPose().
    const Vector3 toTarget = lookAt_ - joints_[Head];
    if (toTarget.sqrMagnitude() > 1e-8f)
      headForward_ = Vector3::lerp(forward, toTarget.normalized(), lookWeight_).normalized();
  }
}

}  // namespace th
