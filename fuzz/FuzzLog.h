#pragma once
#include "engine/core/Log.h"

namespace fuzz {

/// A log that keeps nothing and prints nothing: fuzz inputs log errors by the million.
inline th::Log& quietLog() {
  static th::Log log = [] {
    th::Log l;
    l.setSink([](const th::LogLine&) {});
    return l;
  }();
  log.clear();
  return log;
}

/// Stops the run as a finding when a property of the result does not hold.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace fuzz
