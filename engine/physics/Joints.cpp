/*
 * Links rigid bodies through Bullet constraints and drives hinge motors and limits. Enabling a
 * joint only registers it; rebuildJoints creates the constraint later, once the bodies it needs
 * are in the world, and leaves jointsDirty set while any joint still waits. syncJoints then copies
 * the hinge settings into the live constraints, so changes to motor or limits need no reconnect,
 * whereas anchor, axis and connected body are read only when the constraint is made.
 */
#include "engine/physics/Joints.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace th {

using namespace detail;

namespace {

/// A world point or direction in a body's Bullet frame (its centre of mass).
btVector3 pointIn(const btRigidBody& body, Vector3 world) { return body.getWorldTransform().inverse() * toBt(world); }
// Rotates without translating, as a direction has no position; the transpose of a rotation matrix
// is its inverse. For an unrotated body at (5, 0, 0), the point (7, 0, 0) becomes (2, 0, 0) but a
// direction is unchanged.
btVector3 directionIn(const btRigidBody& body, Vector3 world) {
  return body.getWorldTransform().getBasis().transpose() * toBt(world);
}

}  // namespace

Joint::Joint() = default;
// The copy shares the settings but not the constraint, so it registers by itself when enabled.
Joint::Joint(const Joint& other) : Component(other), connectedBody(other.connectedBody), anchor(other.anchor) {}
Joint::~Joint() {
  if (runtime_ && runtime_->world) runtime_->world->remove(*this);
}

void Joint::onEnable() {
  if (auto* physics = world().findSystem<PhysicsWorld>()) physics->add(*this);
}
void Joint::onDisable() {
  if (runtime_ && runtime_->world) runtime_->world->remove(*this);
}

void Joint::reconnect() {
  if (!runtime_) return;
  // Read before the removal, so that adding again does not depend on runtime_ surviving it.
  PhysicsWorld* physics = runtime_->world;
  physics->remove(*this);
  physics->add(*this);
}

bool Joint::connected() const { return runtime_ && runtime_->constraint; }

float HingeJoint::angle() const {
  auto* r = physicsRuntime();
  if (!r || !r->constraint) return 0;
  // The cast holds because rebuildJoints makes a btHingeConstraint for every HingeJoint.
  return static_cast<btHingeConstraint*>(r->constraint.get())->getHingeAngle() * mathf::Rad2Deg;
}

void PhysicsWorld::Impl::rebuildJoints() {
  // Cleared first so that a waiting joint in the loop can set it again.
  jointsDirty = false;
  for (Joint* joint : joints) {
    auto& r = *joint->physicsRuntime();
    if (r.constraint) continue;
    Rigidbody* own = joint->gameObject().getComponent<Rigidbody>();
    Rigidbody* other = joint->connectedBody.get();
    auto ready = [](Rigidbody* b) { return b && b->physicsRuntime() && b->physicsRuntime()->inWorld; };
    if (!ready(own) || (other && !ready(other))) {
      // Waits for its bodies: tried again after the next change.
      jointsDirty = true;
      continue;
    }
    btRigidBody& a = *own->physicsRuntime()->body;
    // Anchor and axis go to world space first, then into each body's own frame, so the current
    // poses become the rest position of the link.
    Vector3 pivot = joint->transform().transformPoint(joint->anchor);
    if (auto* hinge = dynamic_cast<HingeJoint*>(joint)) {
      Vector3 axis = joint->transform().transformDirection(hinge->axis).normalized();
      if (other) {
        btRigidBody& b = *other->physicsRuntime()->body;
        r.constraint = std::make_unique<btHingeConstraint>(a, b, pointIn(a, pivot), pointIn(b, pivot),
                                                           directionIn(a, axis), directionIn(b, axis));
      } else {
        r.constraint = std::make_unique<btHingeConstraint>(a, pointIn(a, pivot), directionIn(a, axis));
      }
    } else if (other) {
      btRigidBody& b = *other->physicsRuntime()->body;
      r.constraint = std::make_unique<btPoint2PointConstraint>(a, b, pointIn(a, pivot), pointIn(b, pivot));
    } else {
      r.constraint = std::make_unique<btPoint2PointConstraint>(a, pointIn(a, pivot));
    }
    // The bodies of one link never push each other.
    world->addConstraint(r.constraint.get(), true);
  }
}

void PhysicsWorld::Impl::syncJoints(float dt) {
  for (Joint* joint : joints) {
    auto& r = *joint->physicsRuntime();
    auto* hinge = dynamic_cast<HingeJoint*>(joint);
    if (!r.constraint || !hinge) continue;
    auto& c = *static_cast<btHingeConstraint*>(r.constraint.get());
    // Bullet wants radians per second and a maximum impulse per step, hence torque times dt: 50 N
    // m over 0.02 s is 1 N m s.
    c.enableAngularMotor(hinge->useMotor, hinge->motor.targetVelocity * mathf::Deg2Rad, hinge->motor.force * dt);
    if (hinge->useLimits)
      c.setLimit(hinge->minAngle * mathf::Deg2Rad, hinge->maxAngle * mathf::Deg2Rad);
    else
      c.setLimit(1, -1);  // lower above upper: free
    // A sleeping body would ignore the motor, so both are woken on each sync while it runs.
    if (hinge->useMotor) {
      c.getRigidBodyA().activate();
      c.getRigidBodyB().activate();
    }
  }
}

}  // namespace th
