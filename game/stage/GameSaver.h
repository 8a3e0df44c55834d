#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
// Whole, because copying the component copies its trailer handles.
#include "engine/vehicle/Trailer.h"

namespace game {

/// The checkpoint: now and then snapshots the truck's pose and its trailers', and writes the
/// snapshot once the truck has moved more than 5 m away from it; restores it after a reload
/// that asked for the checkpoint.
class GameSaver : public th::Behaviour<GameSaver> {
public:
  /// Seconds between save cycles, seconds between save attempts, metres to have moved.
  static constexpr float kCycle = 30;
  static constexpr float kRetry = 15;
  static constexpr float kMoved = 5;
  /// Pitch (degrees) must lie strictly inside (0, 7) or (353, 360) for a snapshot.
  static constexpr float kLevelPitch = 7;

  th::Vector3 SavePos;
  th::Vector3 SaveAngle;
  th::Ref<th::GameObject> Player;
  float timer = 0;
  float savetimer = 0;
  bool CanSave = false;
  std::vector<th::Ref<th::Trailer>> myTrailers;
  bool stored = false;
  std::vector<float> posx, posy, posz;
  std::vector<float> rotx, roty, rotz;
  std::vector<std::string> names;

  void awake() override;
  void update() override;

private:
  void findTrailers();
  void snapshot();
  void trySave();
  void restore();
};

}  // namespace game
