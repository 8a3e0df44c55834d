#pragma once
#include <cstdint>
#include <random>

namespace th {

/// The world's seeded random source.
class Random {
public:
  explicit Random(uint32_t seed = 12345) : engine_(seed) {}
  void seed(uint32_t seed) { engine_.seed(seed); }
  /// A whole number in [min, max); returns min when max <= min.
  int range(int min, int max);
  /// A float in [min, max], both bounds included.
  float range(float min, float max);
  /// A float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

private:
  std::mt19937 engine_;
};

}  // namespace th
