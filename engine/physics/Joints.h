#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace th {

class PhysicsWorld;

namespace detail {
struct JointRuntime;
}

/// A link between the Rigidbody on this object and `connectedBody` (the world when null).
/// The anchor is taken in this object's local space when the joint is made.
class Joint : public Component {
public:
  Joint();
  Joint(const Joint& other);
  ~Joint() override;

  Ref<Rigidbody> connectedBody;
  /// Local point of the link, metres.
  Vector3 anchor;

  /// Re-creates the link from the current poses (after moving or re-attaching the bodies).
  void reconnect();
  /// True while the link exists in the physics world.
  bool connected() const;

  void onEnable() override;
  void onDisable() override;

  /// Internal state kept by the physics world (null while not registered).
  detail::JointRuntime* physicsRuntime() const { return runtime_.get(); }

private:
  friend class PhysicsWorld;
  std::unique_ptr<detail::JointRuntime> runtime_;
};

/// Turning speed and strength of a hinge motor.
struct JointMotor {
  /// Degrees per second about the axis.
  float targetVelocity = 0;
  /// Maximum torque, N m.
  float force = 0;
};

/// A hinge about local `axis` through the anchor, with a motor that can be switched on and off.
class HingeJoint : public Behaviour<HingeJoint, Joint> {
public:
  Vector3 axis = Vector3::right();
  bool useMotor = false;
  JointMotor motor;
  bool useLimits = false;
  /// Degrees.
  float minAngle = -45, maxAngle = 45;

  /// Current hinge angle, degrees.
  float angle() const;
};

/// A ball link at the anchor, as a trailer hangs on its hitch: free to turn every way.
class HitchJoint : public Behaviour<HitchJoint, Joint> {};

}  // namespace th
