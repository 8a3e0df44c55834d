#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

/// The passenger figure: braces its right hand in proportion to braking and, when the truck
/// passes a "CamTrigger" volume, turns its head to the driver for a few seconds.
class MertuIkControl : public th::Behaviour<MertuIkControl> {
public:
  /// Seconds of the look-at-driver sequence: before turning, looking, and before re-arming.
  static constexpr double kLookDelay = 1, kLookHold = 3, kRearm = 8;
  /// Per second: how fast the look point chases its goal.
  static constexpr float kLookRate = 5;

  th::Ref<th::Animator> animator;
  bool ikActive = true;
  th::Ref<th::GameObject> rightHandObj;
  th::Ref<th::GameObject> LookForward;
  th::Ref<th::GameObject> LookDriver;
  /// Current look goal: LookForward or LookDriver.
  th::Ref<th::GameObject> Target;
  /// The smoothed look point.
  th::Ref<th::GameObject> lookObj;
  /// Right-hand IK weight, 0..1: the truck's brake input.
  float Weight = 0;
  /// The truck's controller (on the object tagged "Player").
  th::Ref<th::VehicleController> myc;
  /// A look-at-driver sequence is running.
  bool Once = false;

  void start() override;
  void lateUpdate() override;
  void onAnimatorIK(int layer) override;
  void onTriggerEnter(th::Collider& other) override;

private:
  th::Sequence lookAtDriver();
};

/// The menu scene's figure: looks at a crow when one is flying, its right hand on its hold.
class YavenMenuIK : public th::Behaviour<YavenMenuIK> {
public:
  /// Name of a crow spawned by the bird flocks.
  static constexpr const char* kCrowName = "Crow(Clone)";

  th::Ref<th::Animator> animator;
  bool ikActive = true;
  th::Ref<th::GameObject> rightHandObj;
  th::Ref<th::GameObject> lookObj;

  void start() override;
  void update() override;
  void onAnimatorIK(int layer) override;
};

}  // namespace game
