#pragma once
#include "engine/core/Component.h"

namespace th {
class Collider;
}

namespace game {

/// A finish zone: the first entry of the object tagged "Player" finishes the stage.
class LevelFinisher : public th::Behaviour<LevelFinisher> {
public:
  /// The zone has fired; it fires at most once per scene load.
  bool once = false;

  void onTriggerEnter(th::Collider& other) override;
};

/// A fail zone, invisible in play: the first entry of the truck fails the stage.
class FailZone : public th::Behaviour<FailZone> {
public:
  bool once = false;

  void awake() override;
  void onTriggerEnter(th::Collider& other) override;
};

/// Frees the truck from whatever it was placed under when the stage was built.
class CarFreer : public th::Behaviour<CarFreer> {
public:
  void awake() override;
};

}  // namespace game
