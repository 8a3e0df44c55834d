/*
 * Hitches a trailer by adding a HitchJoint to its own object, unhitches it by destroying that
 * joint, and puts it back at kept poses.
 */
#include "engine/vehicle/Trailer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace th {

void Trailer::start() {
  if (!attachOnStart) return;
  if (!truck)
    if (Transform* parent = transform().parent()) truck = parent->gameObject().getComponentInParent<Rigidbody>();
  if (truck) attach(*truck);
}

void Trailer::attach(Rigidbody& towing) {
  // Dropping the old joint first leaves one hitch at most, even when attach is called twice.
  detach();
  truck = &towing;
  auto& joint = gameObject().addComponent<HitchJoint>();
  joint.connectedBody = &towing;
  joint.anchor = hitchPoint;
  joint.reconnect();
  joint_ = &joint;
}

Trailer::Pose Trailer::pose() const { return {transform().position(), transform().rotation()}; }

void Trailer::restorePose(const Pose& pose) {
  auto* body = gameObject().getComponent<Rigidbody>();
  if (!body) {
    transform().setPositionAndRotation(pose.position, pose.rotation);
    return;
  }
  body->setPose(pose.position, pose.rotation);
  // Speed from before the restore would carry the trailer off its pose.
  body->setVelocity({});
  body->setAngularVelocity({});
}

void Trailer::detach() {
  if (joint_) world().destroy(*joint_);
  joint_.reset();
}

}  // namespace th
