#include "engine/tween/detail/Playback.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace th::detail {
namespace {

// Beyond this many loops crossed in one step, the loops in between are skipped: a long frame
// must not replay hundreds of short loops of an endless tween.
constexpr int kMaxLoopsPerStep = 4;

bool isBackwards(const TweenState& state, int loop) {
  return state.loopType == LoopType::Yoyo && loop % 2 == 1;
}

}  // namespace

float Playback::playLength(const TweenState& state) {
  if (state.loops < 0) return std::numeric_limits<float>::infinity();
  return state.duration * static_cast<float>(state.loops);
}

float Playback::span(const TweenState& state) { return state.delay + playLength(state); }

bool Playback::linksAlive(const TweenState& state) {
  for (const TweenLink& link : state.links) {
    auto life = link.life.lock();
    if (!life || !life->alive) return false;
  }
  return true;
}

void Playback::call(const std::function<void()>& callback, const char* what) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    log_.error(std::string("tween: ") + what + " callback threw: " + e.what());
  } catch (...) {
    log_.error(std::string("tween: ") + what + " callback threw an unknown exception");
  }
}

void Playback::seek(TweenState& state, float elapsed) {
  if (state.duration <= 0) {
    applyLocal(state, 0, true);
    return;
  }
  int target = static_cast<int>(std::floor(elapsed / state.duration));
  float local = elapsed - static_cast<float>(target) * state.duration;
  if (state.loops >= 0 && target >= state.loops) {
    target = state.loops - 1;
    local = state.duration;
  }
  // A sequence seeking one of its items back (its own restart) moves that item's loop back too.
  if (target < state.loop) state.loop = target;
  if (target - state.loop > kMaxLoopsPerStep) state.loop = target - 1;
  while (state.loop < target && !state.killed) {
    applyLocal(state, isBackwards(state, state.loop) ? 0 : state.duration, true);
    ++state.loop;
    if (state.loopType == LoopType::Restart) rewind(state);
  }
  if (state.killed) return;
  applyLocal(state, isBackwards(state, state.loop) ? state.duration - local : local, true);
}

void Playback::rewind(TweenState& state) {
  applyLocal(state, 0, false);
  state.lastLocal = -1;
  for (SequenceItem& item : state.items)
    if (!item.tween) item.lastTime = -1;
}

void Playback::applyLocal(TweenState& state, float local, bool fireCallbacks) {
  if (state.isSequence) {
    applySequence(state, local, fireCallbacks);
  } else {
    if (!state.started) {
      state.started = true;
      call(state.capture, "start");
    }
    const float fraction = state.duration > 0 ? local / state.duration : 1.0f;
    if (state.apply) state.apply(evaluateEase(state.ease, fraction));
    state.lastLocal = local;
  }
  if (fireCallbacks) call(state.onUpdate, "update");
}

void Playback::applySequence(TweenState& state, float local, bool fireCallbacks) {
  state.started = true;
  const float t = state.duration > 0 ? evaluateEase(state.ease, local / state.duration) * state.duration
                                     : 0.0f;
  const bool forward = t >= state.lastLocal;
  // Forward, earlier items settle before later ones read their start values; backwards, the
  // earliest item active at t must write last.
  if (forward) {
    for (size_t i = 0; i < state.items.size() && !state.killed; ++i)
      applyItem(state.items[i], t, forward, fireCallbacks);
  } else {
    for (size_t i = state.items.size(); i-- > 0 && !state.killed;)
      applyItem(state.items[i], t, forward, fireCallbacks);
  }
  state.lastLocal = t;
}

void Playback::applyItem(SequenceItem& item, float sequenceTime, bool forward, bool fireCallbacks) {
  if (!item.tween) {
    const float previous = item.lastTime;
    const float now = sequenceTime - item.start;
    item.lastTime = now;
    // Callbacks run as the playhead passes them going forward; a yoyo's way back runs none.
    if (fireCallbacks && forward && previous < 0 && now >= 0) call(item.callback, "sequence");
    return;
  }
  TweenState& child = *item.tween;
  if (child.killed) return;
  const float childSpan = span(child);
  const float time = std::clamp(sequenceTime - item.start, 0.0f, childSpan);
  const bool reached = sequenceTime - item.start >= child.delay;
  if (!child.started && !reached) return;
  if (time == item.lastTime) return;
  const float previous = item.lastTime;
  item.lastTime = time;
  seek(child, std::max(0.0f, time - child.delay));
  if (fireCallbacks && forward && previous < childSpan && time >= childSpan)
    call(child.onComplete, "completion");
}

}  // namespace th::detail
