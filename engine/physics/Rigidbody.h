#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace th {

class PhysicsWorld;

namespace detail {
struct BodyRuntime;
}

/// How a force argument is read.
enum class ForceMode {
  Force,           ///< newtons, over the step
  Acceleration,    ///< m/s^2 whatever the mass
  Impulse,         ///< newton seconds, at once
  VelocityChange,  ///< m/s, at once, whatever the mass
};

/// A simulated body made of the colliders on its object and its children (down to the next body).
/// Plain fields are read at every step. Drag is ours, v <- v / (1 + drag * dt), so it may exceed 1.
class Rigidbody : public Behaviour<Rigidbody> {
public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  /// Kilograms.
  float mass = 1;
  /// Per second; see the class note.
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Follows its transform and pushes others without being pushed.
  bool isKinematic = false;

  /// Centre of mass in the object's local space, metres; automatic (volume-weighted centre of the
  /// colliders) until set.
  Vector3 centerOfMass() const;
  void setCenterOfMass(Vector3 local);
  void resetCenterOfMass();
  /// World position of the centre of mass, metres.
  Vector3 worldCenterOfMass() const;
  /// The object's pose after the last physics step; between steps the object itself is drawn
  /// between the last two.
  Vector3 steppedPosition() const;
  Quaternion steppedRotation() const;

  /// Metres per second, world space.
  Vector3 velocity() const;
  void setVelocity(Vector3 metresPerSecond);
  /// Radians per second about world axes (right-hand rule about each axis).
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 radiansPerSecond);
  /// Velocity of the body's material at a world point, m/s.
  Vector3 pointVelocity(Vector3 worldPoint) const;
  /// Mass felt by an impulse along unit `direction` at `worldPoint`, kilograms.
  float effectiveMass(Vector3 worldPoint, Vector3 direction) const;

  /// Added to what acts in the next step, then cleared; added outside a step it waits for the next.
  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
  /// World torque, N m (or its impulse and velocity forms by mode).
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void sleep();
  void wakeUp();

  /// Moves the body (and its object) to this world pose at once.
  void setPose(Vector3 position, Quaternion rotation);

  void onEnable() override;
  void onDisable() override;

  /// Internal state kept by the physics world (null while not registered).
  detail::BodyRuntime* physicsRuntime() const { return runtime_.get(); }

private:
  friend class PhysicsWorld;
  std::optional<Vector3> centerOfMass_;
  std::unique_ptr<detail::BodyRuntime> runtime_;
};

}  // namespace th
