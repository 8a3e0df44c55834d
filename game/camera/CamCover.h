#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Bump avoidance on the main camera: when the camera's sphere touches scenery, the chase point
/// "CamFollower" slides aside for a few seconds, then back.
class CamCover : public th::Behaviour<CamCover> {
public:
  /// Metres: radius of the camera's trigger sphere.
  static constexpr float kSphereRadius = 0.35f;
  /// Seconds the chase point stays aside after a bump.
  static constexpr float kAsideSeconds = 3;
  /// Local x (metres) of the chase point while aside.
  static constexpr float kAsideOffset = 2.5f;

  /// Seconds left aside.
  float timer = 0;
  /// The truck (tagged "Player").
  th::Ref<th::GameObject> pl;
  /// The chase point "CamFollower".
  th::Ref<th::GameObject> myf;
  /// Bump avoidance active; switched by the camera rig.
  bool work = false;

  void start() override;
  void update() override;
  void onTriggerEnter(th::Collider& other) override;
};

}  // namespace game
