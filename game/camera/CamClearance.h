#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Terrain.h"
#include "game/camera/Foliage.h"
#include "game/camera/SmoothFollow.h"

namespace game {

/// Keeps the chase camera out of the ground and out of the trees' crowns: after the follower has
/// placed it, a camera that would end inside either slides in along its line to the point it
/// looks at, up to the first clear spot; when even that point is buried it rises until clear.
class CamClearance : public th::Behaviour<CamClearance> {
public:
  /// Metres kept above the ground and from any crown.
  static constexpr float kGroundClearance = 0.5f;
  static constexpr float kFoliageMargin = 0.3f;
  /// Metres between the spots tried along the line, and the most it rises.
  static constexpr float kStep = 0.25f;
  static constexpr float kMaxRise = 12;
  /// Seconds between looks for the scene's trees (trees turned into physics trees come and go).
  static constexpr float kRescanSeconds = 1;
  /// Crowns farther than this many metres from the camera are not tested.
  static constexpr float kNearTrees = 16;

  /// The chase follower on this camera (found on the object when not set).
  th::Ref<SmoothFollow> follow;

  /// True when `at` is above the ground by the clearance and outside every crown.
  bool clear(th::Vector3 at) const;

  void start() override;
  void lateUpdate() override;

private:
  void rescan();
  std::vector<th::Ref<Foliage>> trees_;
  std::vector<const Foliage*> near_;
  th::Ref<th::Terrain> terrain_;
  float rescan_ = 0;
};

}  // namespace game
