#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace th {

class Rigidbody;

/// Grip against slip (m/s at the contact): rises to the extremum, falls to the asymptote, then
/// stays; `stiffness` scales it all.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  /// Friction coefficient at `slip` (either sign), stiffness included.
  float evaluate(float slip) const;
  /// Most grip available at `slip`: the rising branch is the tyre's elastic range, which the wheel
  /// resolves exactly, so it offers the extremum there.
  float limit(float slip) const;
};

/// Where and how a wheel touches the ground.
struct WheelHit {
  Vector3 point;
  Vector3 normal;
  /// Rolling and sideways directions on the ground.
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  /// Suspension force, newtons.
  float force = 0;
  /// Contact slip after the step, m/s: forward is wheel surface speed minus ground speed.
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  Collider* collider = nullptr;
};

enum class SuspensionCast { Ray, Sphere };

/// A wheel of our own model. The object's position is the top of the suspension; the wheel hangs
/// below along the body's up axis. It casts for the ground each step (ignoring triggers and its
/// own body), pushes the body with a preloaded spring and damper (resting at `targetPosition` on
/// level ground), and turns motor and brake torque into tyre forces. The collider itself is a
/// small trigger sphere at the bottom of the tyre, so the wheel enters mud and water volumes.
class WheelCollider : public Behaviour<WheelCollider, Collider> {
public:
  WheelCollider();
  /// Copies the settings; a copy starts at rest.
  WheelCollider(const WheelCollider& other);

  /// Metres; may change while driving (a wheel sinking into mud).
  float radius = 0.5f;
  /// Kilograms, for the wheel's spin.
  float mass = 20;
  /// Suspension travel, metres.
  float suspensionDistance = 0.3f;
  /// N/m and N s/m.
  float spring = 35000;
  float damper = 4500;
  /// Rest point along the travel: 0 fully extended, 1 fully compressed.
  float targetPosition = 0.5f;
  /// Degrees of tilt about the rolling axis (visual pose).
  float camber = 0;
  /// Radius of the trigger-sensing sphere, metres.
  float sensorRadius = 0.1f;
  SuspensionCast suspensionCast = SuspensionCast::Ray;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  /// N m; positive drives forwards.
  float motorTorque = 0;
  /// N m, always slowing the wheel.
  float brakeTorque = 0;
  /// Degrees about the body's up axis, positive to the right.
  float steerAngle = 0;
  /// Rolling resistance: share of the wheel's load that acts as a brake force at the tyre.
  float rollingResistance = 0.015f;
  /// Shares of motor and brake torque let through, set each step by driving aids (1: all).
  float motorTorqueScale = 1;
  float brakeTorqueScale = 1;

  /// Revolutions per minute, positive rolling forwards.
  float rpm() const { return spin_ * kRadPerSecToRpm; }
  /// Radians per second.
  float angularVelocity() const { return spin_; }
  bool isGrounded() const { return grounded_; }
  /// The last contact; false when in the air.
  bool getGroundHit(WheelHit& hit) const;
  /// Compression as a share of the travel, 0..1.
  float compression() const;
  /// Forward and sideways stiffness of the last ground (curve times ground material).
  float appliedForwardStiffness() const { return appliedForward_; }
  float appliedSidewaysStiffness() const { return appliedSideways_; }
  /// Centre and rotation of the tyre for drawing.
  void getWorldPose(Vector3& position, Quaternion& rotation) const;
  /// The body the wheel pushes.
  Rigidbody* body() const { return attachedRigidbody(); }

  void onEnable() override;
  void onDisable() override;
  detail::ShapeDataPtr makeShape(Vector3 scale, bool dynamic) const override;
  float volume(Vector3) const override { return 0; }

  static constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265358979f);

private:
  void sense();
  void solve(float dt);
  int groundedSiblings();

  float spin_ = 0;
  float spinAngle_ = 0;
  bool grounded_ = false;
  float compressionDistance_ = 0;
  float previousCompression_ = 0;
  float overshoot_ = 0;
  float appliedForward_ = 1;
  float appliedSideways_ = 1;
  WheelHit hit_;
  Ref<Rigidbody> groundBody_;
  uint64_t senseHook_ = 0, solveHook_ = 0;
  uint64_t siblingsVersion_ = ~0ull;
  std::vector<Ref<WheelCollider>> siblings_;
};

}  // namespace th
