#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace game {

class WinchState;

/// The driver figure (tagged "Driver"): its right hand moves between the wheel, the gear knob and
/// the winch crank, its left hand and right foot keep their holds, its head looks at a point.
/// Answers the named messages "ChangeGear", "HoldCrank" and "ReleaseCrank" as well, and
/// "SetIkActive" (1 or 0), by which the graphics quality turns the figure's IK on and off.
class IKControl : public th::Behaviour<IKControl> {
public:
  /// Seconds the hand stays on the gear knob per change.
  static constexpr double kGearReachSeconds = 1;
  /// Metres within which the hand takes its goal at once.
  static constexpr float kSnapDistance = 0.05f;
  /// Per second: how fast the hand chases its goal.
  static constexpr float kChaseRate = 5;

  th::Ref<th::Animator> animator;
  bool ikActive = true;
  th::Ref<th::GameObject> rightHandObj;
  th::Ref<th::GameObject> RightHandFollow;
  th::Ref<th::GameObject> leftHandObj;
  th::Ref<th::GameObject> lookObj;
  th::Ref<th::GameObject> RightFootPos;
  /// Current goal of the right hand: rightHandObj, GearKnob or Crank.
  th::Ref<th::GameObject> Target;
  th::Ref<th::GameObject> GearKnob;
  th::Ref<th::GameObject> Crank;
  /// A gear-change reach is in progress.
  bool Changing = false;
  /// The winch component on "Canvas" (it implements WinchState).
  th::Ref<th::Component> myh;

  /// The hand goes to the winch crank.
  void HoldCrank();
  /// The hand goes back to the wheel.
  void ReleaseCrank();
  /// The hand reaches for the gear knob for a second; ignored during a reach.
  void ChangeGear();

  void start() override;
  void update() override;
  void onAnimatorIK(int layer) override;
  bool onMessage(std::string_view name, const th::MessageArg& arg) override;

private:
  th::Sequence gearReach();
  bool winchConnected() const;
};

}  // namespace game
