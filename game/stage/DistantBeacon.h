#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

/// Keeps a tall landmark (the finish beacon) in sight from afar: beyond `Reach` of the camera's
/// far plane, the object is drawn that far away along the line of sight, shrunk in proportion, so
/// it looks as big and lies where the real one stands instead of being cut off with the scenery.
/// Its material should ignore most of the fog (the "_FogReach" property).
class DistantBeacon : public th::Behaviour<DistantBeacon> {
public:
  /// Share of the camera's far plane within which the object stands where it is.
  float Reach = 0.8f;

  void start() override;
  void lateUpdate() override;

private:
  th::Vector3 home_;
};

}  // namespace game
