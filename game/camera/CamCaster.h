#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

/// See-through trees on the main camera: every 0.3 s a ray from the camera towards a point just
/// ahead of the truck finds a tree in the way, which then fades for a while.
class CamCaster : public th::Behaviour<CamCaster> {
public:
  /// Seconds between checks.
  static constexpr float kCheckInterval = 0.3f;
  /// Metres ahead of the truck the ray aims at.
  static constexpr float kAimAhead = 3;

  float CheckTimer = kCheckInterval;
  /// The truck (tagged "Player").
  th::Ref<th::GameObject> Car;
  /// The last thing the ray struck.
  std::optional<th::RaycastHit> hit;

  void start() override;
  void update() override;
};

}  // namespace game
