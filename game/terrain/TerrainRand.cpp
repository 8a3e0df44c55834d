/*
 * Draws one angle per axis in the order x, y, z, which braced initialisation guarantees, so equal
 * random sequences give equal rotations.
 */
#include "game/terrain/TerrainRand.h"

namespace game {

th::Vector3 TerrainRand::randomRotation(th::Random& random) const {
  return {random.range(0.0f, randomRotationX), random.range(0.0f, randomRotationY), random.range(0.0f, randomRotationZ)};
}

}  // namespace game
