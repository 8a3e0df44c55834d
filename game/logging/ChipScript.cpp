/*
 * Cuts a piece loose from its parent after a random wait, gives it a rigid body if it has none,
 * and destroys it after it has lain a while.
 */
#include "game/logging/ChipScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ChipScript::start() {
  waitTimer = static_cast<float>(random().range(kMinWait, kMaxWait));
  startSequence(dropLater());
}

th::Sequence ChipScript::dropLater() {
  co_await th::waitSeconds(waitTimer);
  transform().setParent(nullptr);
  if (!gameObject().getComponent<th::Rigidbody>()) gameObject().addComponent<th::Rigidbody>();
  co_await th::waitSeconds(kLieSeconds);
  world().destroy(gameObject());
}

}  // namespace game
