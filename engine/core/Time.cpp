/*
 * Reads the date from the system clock, or from a set base advanced by stepped real time.
 */
#include "engine/core/Time.h"

namespace th {

Time::WallClock Time::now() const {
  if (!wallClockBase_) return std::chrono::system_clock::now();
  // Set at 10 s and read at 12.5 s, this adds 2.5 s.
  auto elapsed = std::chrono::duration<double>(unscaledTime - wallClockSetAt_);
  return *wallClockBase_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void Time::setWallClock(WallClock at) {
  wallClockBase_ = at;
  wallClockSetAt_ = unscaledTime;
}

}  // namespace th
