#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"

namespace th {

/// A trailer on the Rigidbody of its object that follows a truck on a ball hitch. It hitches on its
/// first frame to `truck`, or to the nearest body above it when `truck` is empty.
class Trailer : public Behaviour<Trailer> {
public:
  Ref<Rigidbody> truck;
  /// Hitch point in the trailer's local space, metres.
  Vector3 hitchPoint{0, 0, 2};
  bool attachOnStart = true;

  void attach(Rigidbody& towing);
  void detach();
  bool attached() const { return static_cast<bool>(joint_); }

  void start() override;

private:
  Ref<HitchJoint> joint_;
};

}  // namespace th
