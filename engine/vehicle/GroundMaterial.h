#pragma once
#include <string>

#include "engine/core/Component.h"

namespace th {

class Collider;

/// How the colliders of this object grip a tyre: stiffness scales the wheel's friction curves.
/// A forward stiffness below 1 makes the ground count as mud.
class GroundMaterial : public Behaviour<GroundMaterial> {
public:
  std::string surfaceName = "Ground";
  float forwardStiffness = 1;
  float sidewaysStiffness = 1;

  /// The material of `collider`'s object, or null for plain ground.
  static const GroundMaterial* of(const Collider* collider);
  /// Below this forward stiffness a wheel is in mud.
  static constexpr float kMudBelow = 1.0f;
};

}  // namespace th
