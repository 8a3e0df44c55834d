#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Templates.h"

namespace game {

/// Replaces a standing tree by a physics tree that can be pulled or pushed over.
class TreeChanger : public th::Behaviour<TreeChanger> {
public:
  /// The physics tree: a root whose first child carries the trunk's rigid body.
  th::Template RigidTree;
  /// The physics tree made by the last replacement.
  th::Ref<th::GameObject> BrandTree;

  /// Puts a copy of RigidTree where `current` stands (same parent, local pose and scale) and
  /// removes `current`; returns the copy, or null when the template names nothing.
  th::GameObject* ChangeTree(th::GameObject& current);
};

}  // namespace game
