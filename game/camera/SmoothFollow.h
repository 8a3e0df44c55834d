#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// The chase follower on the main camera: after all other per-frame work it keeps the camera
/// `distance` behind and `height` above its target, easing its yaw and height, and looks at it.
class SmoothFollow : public th::Behaviour<SmoothFollow> {
public:
  /// Name of the point the follower tracks when no target is set.
  static constexpr const char* kDefaultTarget = "CamFollower";

  th::Ref<th::GameObject> target;
  /// Metres behind the target, horizontally.
  float distance = 10;
  /// Metres above the target.
  float height = 5;
  /// Per second: how fast the camera's height and yaw catch up with the wanted ones.
  float heightDamping = 2;
  float rotationDamping = 3;

  void start() override;
  void lateUpdate() override;
};

}  // namespace game
