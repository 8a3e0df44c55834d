#include "engine/core/Random.h"

#include <limits>

namespace th {

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(engine_);
}

float Random::range(float min, float max) {
  // Map the full 32-bit draw onto [0, 1] so both bounds can come out.
  constexpr double kMax = static_cast<double>(std::numeric_limits<uint32_t>::max());
  double unit = static_cast<double>(engine_()) / kMax;
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace th
