/*
 * Spins the object by windspeed times the frame time, independent of the frame rate.
 */
#include "game/terrain/rotor_0020speed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void rotor_0020speed::update() {
  WSc = windspeed * time().deltaTime;
  transform().rotate(th::Vector3::up(), WSc, th::Space::Self);
}

}  // namespace game
