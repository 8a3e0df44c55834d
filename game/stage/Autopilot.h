#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class TRK_CarControllerV3;

/// Drives the truck it sits on along a stage's route points: once the engine runs it moves the
/// lever to D, holds a cruising speed, steers towards the next point and brakes before the last
/// one, taking 4x where the truck labours (mud, climbs). It moves the on-screen lever and 2x/4x
/// selector as a player would, so they always show what the truck does. While it drives, the on-screen driving
/// controls are switched off and the steering wheel and the steering buttons are hidden.
class Autopilot : public th::Behaviour<Autopilot> {
public:
  /// A point counts as reached within this many metres (ground distance).
  static constexpr float kReachRadius = 7;
  /// km/h held between points, and near the last point.
  static constexpr float kCruiseSpeed = 28;
  static constexpr float kArrivalSpeed = 10;
  /// Metres before the last point where the truck slows to the arrival speed.
  static constexpr float kBrakeDistance = 25;
  /// Below this many km/h with the throttle held the truck needs all its wheels (mud, climbs);
  /// above the second it goes back to 2x to spare the engine.
  static constexpr float kAllWheelsBelow = 8;
  static constexpr float kTwoWheelsAbove = 20;
  /// Degrees off the heading that give full steering.
  static constexpr float kFullLockAngle = 30;
  /// Turns sharper than this many degrees slow the truck to the arrival speed.
  static constexpr float kSlowTurnAngle = 35;

  /// World points, in order; the last lies in the finish zone.
  std::vector<th::Vector3> points;
  /// Index of the point being driven to (points.size() once all are passed).
  size_t next = 0;

  /// Takes the children of `route`, in order, as the points, and starts from the first.
  void follow(const th::GameObject& route);
  /// True once every point is passed.
  bool arrived() const { return next >= points.size(); }

  void start() override;
  /// Decides at each physics step, so a run is the same at any frame rate.
  void fixedUpdate() override;

  /// Through the on-screen lever and selector when the stage has them, else straight on the truck.
  void moveLever(int position);
  void pickWheels(int mode);

private:
  TRK_CarControllerV3* car();
  th::Ref<TRK_CarControllerV3> car_;
  bool inDrive_ = false;
};

}  // namespace game
