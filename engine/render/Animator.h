#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace th {

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand, Count };

/// A humanoid figure (the driver) posed each frame from IK goals. In the animate phase the render
/// system resets the pose, calls onAnimatorIK(0) on the object's components (where they set goals),
/// then bends each limb towards its goal by the goal's weight.
class Animator : public Behaviour<Animator> {
public:
  enum Joint {
    Hips, Chest, Neck, Head,
    LeftShoulder, LeftElbow, LeftHand, RightShoulder, RightElbow, RightHand,
    LeftHip, LeftKnee, LeftFoot, RightHip, RightKnee, RightFoot,
    JointCount
  };
  /// Metres: the figure's standing height (hips at about half).
  static constexpr float kFigureHeight = 1.75f;

  /// World position of a goal; it applies with its weight in [0, 1].
  void setIKPosition(IKGoal goal, Vector3 position);
  Vector3 ikPosition(IKGoal goal) const;
  void setIKPositionWeight(IKGoal goal, float weight);
  float ikPositionWeight(IKGoal goal) const;
  /// World rotation a hand or foot takes, blended from the figure's own by weight in [0, 1].
  void setIKRotation(IKGoal goal, Quaternion rotation);
  Quaternion ikRotation(IKGoal goal) const;
  void setIKRotationWeight(IKGoal goal, float weight);
  float ikRotationWeight(IKGoal goal) const;
  /// Puts a goal at `target`'s world position and rotation, both applied with `weight`.
  void holdIKGoal(IKGoal goal, const Transform& target, float weight = 1);
  /// World rotation of a hand or foot after the last animate pass.
  Quaternion endRotation(IKGoal goal) const { return endRotations_[static_cast<size_t>(goal)]; }
  /// World point the head turns towards, by weight in [0, 1].
  void setLookAtPosition(Vector3 position) { lookAt_ = position; }
  void setLookAtWeight(float weight);

  /// A scale of the figure (1 = kFigureHeight tall).
  float scale() const { return scale_; }
  void setScale(float scale) { scale_ = scale; }

  /// World positions of the joints after the last animate pass.
  const std::array<Vector3, JointCount>& joints() const { return joints_; }
  Vector3 joint(Joint j) const { return joints_[j]; }
  /// World direction the head faces after the last pass.
  Vector3 headForward() const { return headForward_; }

  /// Builds the rest pose at the object's transform, runs the IK callbacks and solves the limbs.
  void solve();

private:
  struct Goal {
    Vector3 position;
    float weight = 0;
    Quaternion rotation;
    float rotationWeight = 0;
  };
  void restPose();
  void bendLimb(Joint root, Joint middle, Joint end, const Goal& goal, Vector3 bendHint);

  std::array<Goal, static_cast<size_t>(IKGoal::Count)> goals_{};
  Vector3 lookAt_;
  float lookWeight_ = 0;
  float scale_ = 1;
  std::array<Vector3, JointCount> joints_{};
  Vector3 headForward_ = Vector3::forward();
  std::array<Quaternion, static_cast<size_t>(IKGoal::Count)> endRotations_{};
};

}  // namespace th
