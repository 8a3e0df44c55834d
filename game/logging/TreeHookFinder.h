#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

/// The tree search on "Canvas": its button (or key "f") turns the camera to the search view and
/// marks every tree in reach in front of the winch; pressed again, or after more than a second of
/// driving, it leaves the search; while the winch is connected it lets go of the cable instead.
class TreeHookFinder : public th::Behaviour<TreeHookFinder> {
public:
  /// Metres and degrees: trees closer than this and within this cone of the anchor get a marker.
  static constexpr float kReach = 25;
  static constexpr float kCone = 75;
  /// km/h above which pressing the throttle counts as driving away.
  static constexpr float kDrivingSpeed = 2;
  /// Seconds of driving that end a search.
  static constexpr float kDriveOffSeconds = 1;

  /// The winch anchor, tagged "HookPoint".
  th::Ref<th::GameObject> TruckHook;
  /// The truck controller on the anchor's root object.
  th::Ref<th::VehicleController> car;
  /// Every object tagged "Tree" at the last search.
  std::vector<th::Ref<th::GameObject>> Trees;
  /// The marker: a UI button carrying a Targetter.
  th::Template TargetterObj;
  /// UI container of the markers.
  th::Ref<th::GameObject> TreePoints;
  /// Markers are being removed, one per frame.
  bool clean = false;
  bool Searching = false;
  /// Seconds spent driving during this search.
  float timer = 0;
  th::AudioClipPtr OnOff;
  th::Ref<th::AudioSource> myAudio;

  /// The search button.
  void TreeSearchButton();
  /// Starts a search: the search view and a marker for every tree in reach.
  void SearchForTrees();

  void start() override;
  void update() override;
};

}  // namespace game
