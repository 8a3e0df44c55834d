#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/vehicle/WheelCollider.h"

namespace th {

class GameObject;

/// Makes a wheel's model follow its WheelCollider every frame, after the physics: it spins by
/// the wheel's rpm, turns by its steer angle about the body's up axis, sits at the suspension's
/// current height and shrinks across its axle as the wheel sinks (radius / radius at start).
/// The model keeps its own place across and along the body, so a model whose wheels stand a few
/// centimetres off the physics wheels still looks right. Works on any object.
class WheelVisual : public Behaviour<WheelVisual> {
public:
  /// Degrees of spin per second at one revolution per minute.
  static constexpr float kDegreesPerSecondPerRpm = 6;

  /// The physics wheel followed.
  Ref<WheelCollider> wheel;
  /// The model moved; its pose when first followed is its rest pose.
  Ref<GameObject> visual;
  /// The axle in the model's own rest frame, one of its local axes; positive rpm turns the model
  /// about it by the right-hand rule (about +X, the top of the tyre goes forward).
  Vector3 spinAxis = Vector3::right();

  void lateUpdate() override;

  /// Degrees turned about the axle so far, in [0, 360).
  float spinAngle() const { return spinAngle_; }
  /// Metres from the top of the suspension to the wheel centre along the body's up axis: the
  /// contact point plus the radius while grounded (within the travel), the full travel in the air.
  static float centreOffset(const WheelCollider& wheel);

private:
  void bind();

  bool bound_ = false;
  float spinAngle_ = 0;
  float startRadius_ = 0;
  Vector3 restPosition_;
  Quaternion restRotation_;
  Vector3 restScale_ = Vector3::one();
};

}  // namespace th
