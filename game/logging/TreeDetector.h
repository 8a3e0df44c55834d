#pragma once
#include "engine/core/Component.h"

namespace game {

/// On a touch-sensitive tree: the first time the truck enters its trigger volume, the tree is
/// replaced by a physics tree the truck can push over.
class TreeDetector : public th::Behaviour<TreeDetector> {
public:
  /// The tree was already replaced.
  bool Once = false;

  void onTriggerEnter(th::Collider& other) override;
};

}  // namespace game
