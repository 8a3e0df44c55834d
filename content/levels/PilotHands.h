#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// What a careful player does beside steering, done for the autopilot: a winch tree in the
/// truck's way is pulled over as a player does it (stop, search, tap the tree's marker, pull the
/// power lever), an engine running hot is rested in park until it has cooled, and past the
/// route's last point the truck rolls on into the finish zone.
namespace content::levels {

class PilotHands : public th::Behaviour<PilotHands> {
public:
  /// Metres ahead of the truck where a winch tree in its way makes it stop.
  static constexpr float kStopDistance = 16;
  /// Metres to each side of the truck's line within which a tree is in the way.
  static constexpr float kInTheWay = 6;
  /// km/h below which the truck counts as stopped.
  static constexpr float kStopped = 1;
  /// Game seconds the search may take to mark the tree before the cable is put on it directly.
  static constexpr float kMarkerWait = 2;
  /// Game seconds a pull may last before the cable is let go.
  static constexpr float kPullSeconds = 20;
  /// Engine heat at which the truck stops to rest in park, and the heat it rests down to.
  static constexpr float kRestAbove = 360;
  static constexpr float kRestUntil = 40;

  /// km/h of the last metres into the finish zone.
  static constexpr float kCreepSpeed = 6;

  enum class Step { Driving, Stopping, Searching, Pulling, Resting, Arriving };
  Step step = Step::Driving;
  /// Trees pulled and rests taken so far.
  int pulled = 0;
  int rests = 0;

  void fixedUpdate() override;

private:
  /// The T on the game's canvas, null when there is none.
  template <class T>
  T* onCanvas();
  th::GameObject* treeInTheWay();
  /// The passed or the failed screen shows.
  bool stageOver();
  void drive(bool on);
  th::Ref<th::GameObject> tree_;
  th::Ref<th::GameObject> canvas_;
  th::Ref<th::GameObject> holder_;
  float timer_ = 0;
  bool hooked_ = false;
};

}  // namespace content::levels
