#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// A mask over the game until the host says its ad is gone ("abMask").
class JADMask : public th::Behaviour<JADMask> {
 public:
  th::Ref<th::GameObject> View;

  /// Listens to the receiver's "abMask".
  void awake() override;
  /// Hides the mask on the first frame.
  void start() override;
};

}  // namespace game
