#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace th::detail {

/// An object whose death ends the tween quietly; `object` identifies it for kill(target).
struct TweenLink {
  std::weak_ptr<Liveness> life;
  const Object* object = nullptr;
};

/// One entry of a sequence's timeline: a tween or a callback starting at `start` seconds.
struct SequenceItem {
  float start = 0;
  std::unique_ptr<TweenState> tween;
  std::function<void()> callback;
  /// The item's own time when the sequence last applied it; negative before it was reached.
  float lastTime = -1;
};

/// The state of one tween or sequence; the system owns it, handles find it by id.
struct TweenState {
  uint64_t id = 0;
  bool killed = false;
  bool inSequence = false;
  /// True once the start values were read (at the first application after the delay).
  bool started = false;

  Ease ease = Ease::OutQuad;
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  UpdateMode update = UpdateMode::Scaled;
  std::vector<TweenLink> links;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // A single tween: reads the start values, then writes the value for an eased fraction.
  std::function<void()> capture;
  std::function<void(float)> apply;

  // A sequence: its timeline (append() places items at `duration`, join() at `lastItemStart`).
  bool isSequence = false;
  std::vector<SequenceItem> items;
  float lastItemStart = 0;

  // Playback.
  float delayLeft = 0;
  float elapsed = 0;
  int loop = 0;
  /// Local time of the last application within the current loop; negative before the first.
  float lastLocal = -1;
};

}  // namespace th::detail
