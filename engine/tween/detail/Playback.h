#pragma once
#include "engine/tween/detail/TweenState.h"

namespace th {
class Log;
}

namespace th::detail {

/// Plays tween states on their timelines; callbacks that throw are logged and playback goes on.
class Playback {
public:
  explicit Playback(Log& log) : log_(log) {}

  /// elapsed: seconds since the tween started (after its delay), loops included.
  void seek(TweenState& state, float elapsed);
  /// Seconds of one whole play: delay plus every loop; infinite for endless loops.
  static float span(const TweenState& state);
  /// Seconds of all loops after the delay; infinite for endless loops.
  static float playLength(const TweenState& state);
  static bool linksAlive(const TweenState& state);
  void call(const std::function<void()>& callback, const char* what);

private:
  /// Back to the start of a loop without running callbacks, so the next loop replays them.
  void rewind(TweenState& state);
  void applyLocal(TweenState& state, float local, bool fireCallbacks);
  void applySequence(TweenState& state, float local, bool fireCallbacks);
  void applyItem(SequenceItem& item, float sequenceTime, bool forward, bool fireCallbacks);

  Log& log_;
};

}  // namespace th::detail
