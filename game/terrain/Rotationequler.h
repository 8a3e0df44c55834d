#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

/// Keeps the world rotation of another object.
class Rotationequler : public th::Behaviour<Rotationequler> {
public:
  th::Ref<th::GameObject> ornek;

  void update() override;
};

}  // namespace game
