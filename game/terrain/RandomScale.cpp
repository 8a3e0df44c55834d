/*
 * Picks one uniform random scale at start, with an upper limit that depends on the distance from
 * the world origin.
 */
#include "game/terrain/RandomScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace game {

void RandomScale::start() {
  cDistance = transform().position().magnitude();
  float maximum = Random_range.y;
  // At 750 m with a maximum of 10 this gives 10 * 750 / 1500 * 0.5 = 2.5; from 1500 m outwards the
  // full 10 applies.
  if (cDistance < kCentreRadius) maximum = maximum * cDistance / kCentreRadius * kCentreShrink;
  rScale = random().range(Random_range.x, maximum);
  transform().setLocalScale({rScale, rScale, rScale});
}

}  // namespace game
