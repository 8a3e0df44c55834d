#pragma once
#include "engine/core/Component.h"

namespace game {

/// Drifts forward along world z while turning about the world up axis.
class MUTOUMOVE : public th::Behaviour<MUTOUMOVE> {
public:
  /// Metres per second along world z.
  float speed = 1;
  /// Degrees per second of yaw.
  float speed1 = 50;

  void update() override;
};

}  // namespace game
