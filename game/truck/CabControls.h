#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace th {
class DrivingControls;
}

namespace game {

/// The cab's touch controls as the publisher sees them: every pedal press, and every frame the
/// steering wheel is read, asks for the in-game ad placement. Put it beside the DrivingControls.
class CabControls : public th::Behaviour<CabControls> {
public:
  /// The controls watched; the ones on this object when empty.
  th::Ref<th::DrivingControls> controls;

  void start() override;
};

}  // namespace game
