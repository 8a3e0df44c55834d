#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/camera/ScreenSpot.h"

namespace th {
class RectBox;
class Text;
}  // namespace th

namespace game {

/// The way to the finish on the stage's HUD: an arrow that turns towards the nearest finish zone
/// of the stage showing, the distance to it, and a flag held over the finish beacon wherever it
/// stands in view (at the edge of the view when it lies beyond).
class GoalPointer : public th::Behaviour<GoalPointer> {
public:
  /// Seconds between looks for the stage's finish zones when none is known.
  static constexpr float kRescanSeconds = 0.5f;

  /// Turns about its centre; points up when the finish lies straight ahead of the camera.
  th::Ref<th::RectBox> Arrow;
  /// "182 m": metres over the ground from the truck to the finish.
  th::Ref<th::Text> Distance;
  /// Stands over the beacon's top on screen; hidden while the finish is behind the camera.
  th::Ref<th::RectBox> Flag;
  /// Canvas units the flag keeps from each edge of the screen, clear of the cab's controls.
  ScreenInset FlagInset;
  /// Name of the finish zone's child that stands on the ground under the beacon's lamp.
  std::string BeaconName = "FinishBeacon";
  /// Metres above that child (or the zone's centre without one) that the flag marks.
  float beaconHeight = 28;
  /// The finish zone pointed at (the nearest active one).
  th::Ref<th::GameObject> Goal;

  /// Metres over the ground from the truck to the goal; negative when either is missing.
  float distance() const { return distance_; }
  /// The flag's position from the canvas centre, and whether the beacon is in front of the camera.
  th::Vector2 flagPosition() const { return flagAt_; }
  bool beaconAhead() const { return ahead_; }

  void update() override;

private:
  void findGoal();
  void pointArrow(const th::Vector3& goal);
  void placeFlag(const th::Vector3& beacon);
  float rescan_ = 0;
  float distance_ = -1;
  th::Vector2 flagAt_;
  bool ahead_ = false;
  th::Ref<th::GameObject> truck_;
};

}  // namespace game
