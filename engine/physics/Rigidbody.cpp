/*
 * Gives gameplay code access to one simulated body through a runtime that exists only while the
 * component is registered with the PhysicsWorld. Velocities go straight to the Bullet body, while
 * forces and torques are summed in the runtime until the next step applies them. Changing the
 * centre of mass only asks for a rebuild. Without a runtime, getters fall back to the Transform or
 * to zero, and pushes are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace th {

using detail::fromBt;
using detail::toBt;

Rigidbody::Rigidbody() = default;
// The runtime isn't copied: a copy starts unregistered and gets its own Bullet body when enabled.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      centerOfMass_(other.centerOfMass_) {}
Rigidbody::~Rigidbody() {
  if (runtime_ && runtime_->world) runtime_->world->remove(*this);
}

void Rigidbody::onEnable() {
  if (auto* physics = world().findSystem<PhysicsWorld>()) physics->add(*this);
}
void Rigidbody::onDisable() {
  if (runtime_ && runtime_->world) runtime_->world->remove(*this);
}

// An explicit centre wins over the one buildCompound worked out from the colliders. The result is
// in the body's rotated frame, without its scale.
Vector3 Rigidbody::centerOfMass() const {
  if (centerOfMass_) return *centerOfMass_;
  return runtime_ ? runtime_->com : Vector3::zero();
}
void Rigidbody::setCenterOfMass(Vector3 local) {
  centerOfMass_ = local;
  if (runtime_) {
    runtime_->needsRebuild = true;
    // Beyond the rebuild flag, this makes fixedStep sync a second time when the call comes from a
    // step hook, so the new centre counts in that same step.
    runtime_->world->markDirty();
  }
}
void Rigidbody::resetCenterOfMass() {
  // The centre from the colliders is still in the runtime, since buildCompound stores it even
  // while an explicit one is in use.
  centerOfMass_.reset();
  if (runtime_) {
    runtime_->needsRebuild = true;
    runtime_->world->markDirty();
  }
}
// While the body is drawn between steps its Transform holds an interpolated pose, so the true one
// is read from the runtime.
Vector3 Rigidbody::steppedPosition() const {
  return runtime_ && runtime_->drawn ? runtime_->steppedPosition : transform().position();
}

Quaternion Rigidbody::steppedRotation() const {
  return runtime_ && runtime_->drawn ? runtime_->steppedRotation : transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // The Bullet body's origin is its centre of mass, so no offset is added. Before it enters the
  // world that pose isn't set yet, hence the fallback.
  if (runtime_ && runtime_->inWorld) return fromBt(runtime_->body->getWorldTransform().getOrigin());
  return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::velocity() const { return runtime_ ? fromBt(runtime_->body->getLinearVelocity()) : Vector3::zero(); }
void Rigidbody::setVelocity(Vector3 v) {
  if (!runtime_) return;
  runtime_->body->setLinearVelocity(toBt(v));
  // A sleeping body would keep the new velocity without moving.
  runtime_->body->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
  return runtime_ ? fromBt(runtime_->body->getAngularVelocity()) : Vector3::zero();
}
void Rigidbody::setAngularVelocity(Vector3 w) {
  if (!runtime_) return;
  runtime_->body->setAngularVelocity(toBt(w));
  runtime_->body->activate(true);
}
Vector3 Rigidbody::pointVelocity(Vector3 worldPoint) const {
  if (!runtime_) return Vector3::zero();
  // Adds the spin's share, the cross product of angular velocity and lever. Spin (0, 2, 0) with a
  // lever of (3, 0, 0) adds (0, 0, -6).
  return velocity() + Vector3::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}
// The impulse needed at the point for one unit of speed change along direction, which should have
// unit length. Through the centre of a 1000 kg body the denominator is 0.001 and the result 1000;
// off centre it is less, because the body also turns. A body that can't be pushed gives infinity.
float Rigidbody::effectiveMass(Vector3 worldPoint, Vector3 direction) const {
  if (!runtime_ || isKinematic || !runtime_->inWorld) return mathf::Infinity;
  float denominator = runtime_->body->computeImpulseDenominator(toBt(worldPoint), toBt(direction));
  return denominator > 0 ? 1.0f / denominator : mathf::Infinity;
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
  if (!runtime_) return;
  auto& r = *runtime_;
  switch (mode) {
    case ForceMode::Force: r.force += force; break;
    // Turned into a force with the mass at the time of the call: 2 m/s² on 500 kg adds 1000 N.
    case ForceMode::Acceleration: r.force += force * mass; break;
    case ForceMode::Impulse: r.impulse += force; break;
    case ForceMode::VelocityChange: r.velocityChange += force; break;
  }
}
void Rigidbody::addRelativeForce(Vector3 localForce, ForceMode mode) {
  addForce(transform().rotation() * localForce, mode);
}
void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
  if (!runtime_) return;
  auto& r = *runtime_;
  switch (mode) {
    case ForceMode::Force: r.torque += torque; break;
    case ForceMode::Impulse: r.angularImpulse += torque; break;
    // Acceleration forms ignore the inertia, as their name says: they change the spin directly.
    case ForceMode::Acceleration: r.angularVelocityChange += torque * time().fixedDeltaTime; break;
    case ForceMode::VelocityChange: r.angularVelocityChange += torque; break;
  }
}
// Splits the push into a force through the centre of mass and a torque about it.
void Rigidbody::addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (!runtime_) return;
  Vector3 lever = worldPoint - worldCenterOfMass();
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Impulse:
      addForce(force, mode);
      addTorque(Vector3::cross(lever, force), mode);
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // The mass-free modes are turned into a real force or impulse first, so the torque goes
      // through the inertia. Passing the mode on to addTorque would change the spin directly
      // instead.
      addForce(force * mass, mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse);
      addTorque(Vector3::cross(lever, force * mass),
                mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse);
      break;
    }
  }
}

bool Rigidbody::isSleeping() const { return runtime_ && runtime_->inWorld && !runtime_->body->isActive(); }
// Has no effect on a kinematic body in the world, since Bullet refuses this change in
// DISABLE_DEACTIVATION.
void Rigidbody::sleep() {
  if (runtime_) runtime_->body->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::wakeUp() {
  if (runtime_) runtime_->body->activate(true);
}

// Moves the object and the Bullet body together, leaving the velocities as they are. Storing the
// version at the end keeps syncPoses from taking this for an outside move.
void Rigidbody::setPose(Vector3 position, Quaternion rotation) {
  transform().setPositionAndRotation(position, rotation);
  if (!runtime_) return;
  runtime_->body->setWorldTransform(toBt(position + rotation * centerOfMass(), rotation));
  runtime_->body->activate(true);
  runtime_->writtenVersion = transform().version();
}

}  // namespace th
