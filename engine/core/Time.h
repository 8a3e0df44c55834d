#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace th {

/// The world's clocks. The engine is stepped with a given real frame time, so every run repeats.
struct Time {
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  /// Seconds of game time in this frame (the fixed step inside fixed updates and physics callbacks).
  float deltaTime = 0;
  /// Seconds of real time in this frame, not scaled, not capped.
  float unscaledDeltaTime = 0;
  /// 0 pauses game time; waits on game time and fixed steps stop with it.
  float timeScale = 1;
  float fixedDeltaTime = kFixedStep;
  float maximumDeltaTime = kMaximumDeltaTime;
  /// Game seconds since the world started.
  double time = 0;
  /// Real seconds since the world started, as stepped.
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  /// Fixed steps taken since the world started; the one running inside a fixed step.
  int64_t fixedStepCount = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;

  using WallClock = std::chrono::system_clock::time_point;
  /// The date-and-time clock for refills and sign-in days: the system clock unless set.
  WallClock now() const;
  /// From now on the wall clock reads `at`, advancing with stepped real time.
  void setWallClock(WallClock at);
  void clearWallClock() { wallClockBase_.reset(); }

private:
  std::optional<WallClock> wallClockBase_;
  double wallClockSetAt_ = 0;
};

}  // namespace th
