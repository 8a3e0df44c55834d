#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

/// A rain zone's trigger volume: rain drops show on the screen while the truck is inside.
class RainStarter : public th::Behaviour<RainStarter> {
public:
  static constexpr const char* kPlayerTag = "Player";

  /// The truck is inside.
  bool once = false;

  void onTriggerEnter(th::Collider& other) override;
  void onTriggerExit(th::Collider& other) override;
};

}  // namespace game
