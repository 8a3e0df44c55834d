#pragma once
#include "engine/core/Component.h"

namespace game {

/// A wood chip or branch piece on a tree or log: after 5 to 19 whole seconds it drops off, falls,
/// and 3 s later is gone.
class ChipScript : public th::Behaviour<ChipScript> {
public:
  /// Whole seconds before the drop: from kMinWait up to kMaxWait - 1.
  static constexpr int kMinWait = 5, kMaxWait = 20;
  /// Seconds a dropped piece lies before it is removed.
  static constexpr double kLieSeconds = 3;

  /// Seconds before the piece drops.
  float waitTimer = 0;

  void start() override;

private:
  th::Sequence dropLater();
};

}  // namespace game
