#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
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

  /// Where the trailer stands, world space, as a checkpoint keeps it.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  Pose pose() const;
  /// Puts the trailer back at a kept pose, at rest. Restore the truck's pose from the same moment
  /// too, so the hitch meets again where the link holds it.
  void restorePose(const Pose& pose);

  void start() override;

private:
  Ref<HitchJoint> joint_;
};

}  // namespace th
