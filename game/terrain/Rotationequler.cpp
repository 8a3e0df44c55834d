/*
 * Copies ornek's world rotation every frame; while ornek is unset, the rotation stays as it is.
 */
#include "game/terrain/Rotationequler.h"

namespace game {

void Rotationequler::update() {
  if (ornek) transform().setRotation(ornek->transform().rotation());
}

}  // namespace game
