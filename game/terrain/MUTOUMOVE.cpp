/*
 * Moves the object along world z and adds yaw each frame; world space keeps the turning from
 * bending the path.
 */
#include "game/terrain/MUTOUMOVE.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void MUTOUMOVE::update() {
  const float dt = time().deltaTime;
  transform().translate({0, 0, speed * dt}, th::Space::World);
  th::Vector3 euler = transform().eulerAngles();
  euler.y += speed1 * dt;
  transform().setEulerAngles(euler);
}

}  // namespace game
