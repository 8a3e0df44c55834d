// Level files: parsed, then the ground sampled all over and beyond it, as the builder does.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/levels/Level.h"
#include "fuzz/FuzzLog.h"

namespace {

constexpr int kSamplesPerSide = 9;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto level = content::levels::parseLevel(std::string(reinterpret_cast<const char*>(data), size),
                                                 "levels/fuzz", fuzz::quietLog());
  // Input the parser rejects is a normal outcome, not a finding.
  if (!level) return 0;
  const float reach = level->terrain.size;
  for (int i = 0; i < kSamplesPerSide; ++i)
    for (int j = 0; j < kSamplesPerSide; ++j) {
      // Index 0 gives -0.75 of the size, 4 gives the centre and 8 gives +0.75. The two outermost
      // samples on either side, at 0.5625 and 0.75, lie beyond half the size.
      const th::Vector2 at{reach * (static_cast<float>(i) / (kSamplesPerSide - 1) - 0.5f) * 1.5f,
                           reach * (static_cast<float>(j) / (kSamplesPerSide - 1) - 0.5f) * 1.5f};
      fuzz::require(std::isfinite(content::levels::groundHeight(*level, at)));
    }
  for (const auto& stage : level->stages)
    for (const auto& water : stage.water) fuzz::require(std::isfinite(content::levels::waterLevel(*level, water)));
  return 0;
}
