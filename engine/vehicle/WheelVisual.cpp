/*
 * Poses a wheel's drawn model from its physics wheel. lateUpdate records the model's rest pose the
 * first time both references are set, then rebuilds rotation, position and scale from that pose,
 * so only the spin angle carries over between frames. centreOffset turns the ground contact into
 * the height used there.
 */
#include "engine/vehicle/WheelVisual.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace th {

namespace {

constexpr float kFullTurn = 360;

Vector3 bodyUp(const WheelCollider& wheel) {
  const Rigidbody* b = wheel.body();
  return b ? b->transform().up() : wheel.transform().up();
}

}  // namespace

float WheelVisual::centreOffset(const WheelCollider& wheel) {
  WheelHit hit;
  if (!wheel.getGroundHit(hit)) return -wheel.suspensionDistance;
  // With radius 0.5 and a contact 0.65 m below the mount, the offset is -0.65 + 0.5 = -0.15.
  const float offset = Vector3::dot(hit.point - wheel.transform().position(), bodyUp(wheel)) + wheel.radius;
  return mathf::clamp(offset, -wheel.suspensionDistance, 0.0f);
}

void WheelVisual::bind() {
  Transform& t = visual->transform();
  restPosition_ = t.localPosition();
  restRotation_ = t.localRotation();
  restScale_ = t.localScale();
  startRadius_ = wheel->radius;
  bound_ = true;
}

void WheelVisual::lateUpdate() {
  if (!wheel || !visual) return;
  if (!bound_) bind();
  const WheelCollider& w = *wheel;
  Transform& t = visual->transform();
  const Transform* parent = t.parent();
  const Vector3 up = bodyUp(w);

  spinAngle_ = mathf::repeat(spinAngle_ + w.rpm() * kDegreesPerSecondPerRpm * time().deltaTime, kFullTurn);
  const Vector3 localUp = parent ? parent->inverseTransformDirection(up) : up;
  // The rightmost turn applies first: spin about the axle in the rest frame, then the rest pose,
  // then steering. Another order would make the axle wobble.
  t.setLocalRotation(Quaternion::angleAxis(w.steerAngle, localUp) * restRotation_ *
                     Quaternion::angleAxis(spinAngle_, spinAxis));

  // Only the height comes from the physics wheel; across and along the body the model stays put.
  const Vector3 rest = parent ? parent->transformPoint(restPosition_) : restPosition_;
  const Vector3 centre = w.transform().position() + up * centreOffset(w);
  t.setPosition(rest + up * Vector3::dot(centre - rest, up));

  const float sink = startRadius_ > 0 ? w.radius / startRadius_ : 1;
  const Vector3 axis = spinAxis.normalized();
  // The axle keeps its scale and the other axes take the sink: a radius going from 0.5 to 0.4 with
  // a +X axle scales y and z by 0.8.
  auto across = [sink](float axisShare) { return mathf::lerp(sink, 1.0f, std::fabs(axisShare)); };
  t.setLocalScale(
      {restScale_.x * across(axis.x), restScale_.y * across(axis.y), restScale_.z * across(axis.z)});
}

}  // namespace th
