#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace th {

class CanvasGroup;
class Log;
class RectBox;
class Transform;
class TweenSystem;
class World;

namespace detail {
struct TweenState;
}

/// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// Which clock drives a tween: game time (holds while the time scale is 0) or real time.
enum class UpdateMode { Scaled, Unscaled };

/// A handle to a tween or tween sequence; it reads inactive once the tween completes or is killed.
/// A default-constructed handle is never active.
class TweenHandle {
public:
  TweenHandle() = default;
  /// True while the tween runs (or waits for its delay).
  bool isActive() const;
  /// Ends the tween; with `complete` it first jumps to its end and runs its completion callback.
  void kill(bool complete = false) const;
  uint64_t id() const { return id_; }
  friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.id_ == b.id_; }

protected:
  TweenHandle(TweenSystem* system, uint64_t id) : system_(system), id_(id) {}
  detail::TweenState* state() const;

  TweenSystem* system_ = nullptr;
  uint64_t id_ = 0;

  friend class TweenSystem;
};

/// The settings every tween and sequence shares, each returning the handle for chaining.
/// Settings made after a tween has started take effect from the next frame.
template <class Self>
class TweenSettings : public TweenHandle {
public:
  using TweenHandle::TweenHandle;
  TweenSettings() = default;

  Self& setEase(Ease ease);
  /// seconds: waited (on the tween's own clock) before the tween starts and reads its start value.
  Self& setDelay(float seconds);
  /// loops: how many times to play, -1 for ever.
  Self& setLoops(int loops, LoopType type = LoopType::Restart);
  Self& setUpdate(UpdateMode mode);
  /// Ends the tween quietly once `target` is destroyed (tweens of a transform are linked already).
  Self& setLink(const Object& target);
  /// Runs once when the tween reaches its end (not when it is killed or its target dies).
  Self& onComplete(std::function<void()> callback);
  /// Runs after every frame's update of the tween's value.
  Self& onUpdate(std::function<void()> callback);

private:
  Self& self() { return static_cast<Self&>(*this); }
};

/// One tweened value.
class Tween : public TweenSettings<Tween> {
public:
  Tween() = default;

private:
  using TweenSettings<Tween>::TweenSettings;
  friend class TweenSystem;
};

/// Tweens and callbacks laid out on one timeline; the sequence's clock and loops drive them all.
class TweenSequence : public TweenSettings<TweenSequence> {
public:
  TweenSequence() = default;

  /// Adds `tween` (not yet started, not in another sequence) after everything added so far.
  TweenSequence& append(const TweenHandle& tween);
  /// Adds `tween` to start together with the item added last.
  TweenSequence& join(const TweenHandle& tween);
  /// seconds: where on the timeline `tween` starts.
  TweenSequence& insert(float seconds, const TweenHandle& tween);
  /// seconds: an empty stretch after everything added so far.
  TweenSequence& appendInterval(float seconds);
  /// Runs `callback` when the timeline reaches the end of everything added so far.
  TweenSequence& appendCallback(std::function<void()> callback);
  /// seconds: where on the timeline `callback` runs.
  TweenSequence& insertCallback(float seconds, std::function<void()> callback);

private:
  using TweenSettings<TweenSequence>::TweenSettings;
  friend class TweenSystem;
};

/// Owns and advances every tween of a world, after lateUpdate (frame step 4).
///
/// Tweens belong to this system, not to their target's activity: they keep running while the
/// target is inactive and end quietly (no completion callback) once the target is destroyed.
/// A tween reads its start value when it starts (after its delay), so tweens queued one after
/// another in a sequence chain smoothly. Tweens made during a frame first advance in that frame's
/// tween phase; those made by a tween's own callback first advance in the next frame.
/// The default ease is OutQuad for tweens and Linear for sequences.
///
///   tweens.scale(form, 1.5f, 0.1f).setEase(Ease::OutBack).setUpdate(UpdateMode::Unscaled);
///   tweens.sequence().append(tweens.fade(group, 0, 0.5f)).appendCallback([] { ... });
class TweenSystem final : public System {
public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Transforms: the tween is linked to the transform's object.
  /// target: world position; seconds: duration of one loop.
  Tween move(Transform& transform, Vector3 target, float seconds);
  /// target: local position.
  Tween moveLocal(Transform& transform, Vector3 target, float seconds);
  /// y: the local position's height alone.
  Tween moveLocalY(Transform& transform, float y, float seconds);
  /// target: local scale.
  Tween scale(Transform& transform, Vector3 target, float seconds);
  /// target: uniform local scale.
  Tween scale(Transform& transform, float target, float seconds);
  /// degrees: world Euler angles reached the shortest way round.
  Tween rotate(Transform& transform, Vector3 degrees, float seconds);
  /// degrees: local Euler angles reached the shortest way round.
  Tween rotateLocal(Transform& transform, Vector3 degrees, float seconds);
  /// degrees: added to the local Euler angles; beyond 360 turns that many full times.
  Tween rotateBy(Transform& transform, Vector3 degrees, float seconds);

  // UI.
  /// target: the box's anchored position in canvas units.
  Tween moveAnchored(RectBox& box, Vector2 target, float seconds);
  /// alpha: the transparency group's alpha, 0..1.
  Tween fade(CanvasGroup& group, float alpha, float seconds);

  // Values: `setter` receives the tweened value every frame; link an owner with setLink.
  Tween value(float from, float to, float seconds, std::function<void(float)> setter);
  Tween value(Vector2 from, Vector2 to, float seconds, std::function<void(Vector2)> setter);
  Tween value(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> setter);
  Tween value(Color from, Color to, float seconds, std::function<void(Color)> setter);

  /// An empty sequence, playing from this frame.
  TweenSequence sequence();

  /// Ends every tween linked to `target` (and every sequence holding one); returns how many.
  int kill(const Object& target, bool complete = false);
  /// Ends every tween of the transform's object; returns how many.
  int kill(Transform& transform, bool complete = false);
  /// Ends the tween of `handle`; false when it was not active.
  bool kill(const TweenHandle& handle, bool complete = false);
  void killAll();
  bool isActive(const TweenHandle& handle) const;
  /// Tweens and sequences running at the top level (those inside sequences count with them).
  size_t activeCount() const;

  void afterLateUpdate(World& world) override;
  /// Advances every tween by these amounts of game and real time (seconds).
  void advance(float scaledSeconds, float unscaledSeconds);

private:
  template <class Self>
  friend class TweenSettings;
  friend class TweenHandle;
  friend class TweenSequence;

  detail::TweenState* find(uint64_t id) const;
  detail::TweenState& create();
  Tween makeTween(std::function<void()> capture, std::function<void(float)> apply, float seconds);
  Tween linkedTween(Transform& transform, std::function<void()> capture,
                    std::function<void(float)> apply, float seconds);
  void addToSequence(detail::TweenState& sequence, float start, const TweenHandle& item);
  void addCallback(detail::TweenState& sequence, float start, std::function<void()> callback);
  void finish(detail::TweenState& state, bool complete);
  void unindex(const detail::TweenState& state);
  void sweep();

  Log& log_;
  uint64_t nextId_ = 1;
  bool advancing_ = false;
  std::vector<std::unique_ptr<detail::TweenState>> active_;
  std::unordered_map<uint64_t, detail::TweenState*> index_;
};

namespace detail {
void setEase(TweenState& state, Ease ease);
void setDelay(TweenState& state, float seconds);
void setLoops(TweenState& state, int loops, LoopType type);
void setUpdate(TweenState& state, UpdateMode mode);
void addLink(TweenState& state, const Object& target);
void setOnComplete(TweenState& state, std::function<void()> callback);
void setOnUpdate(TweenState& state, std::function<void()> callback);
}  // namespace detail

template <class Self>
Self& TweenSettings<Self>::setEase(Ease ease) {
  if (auto* s = state()) detail::setEase(*s, ease);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::setDelay(float seconds) {
  if (auto* s = state()) detail::setDelay(*s, seconds);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::setLoops(int loops, LoopType type) {
  if (auto* s = state()) detail::setLoops(*s, loops, type);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::setUpdate(UpdateMode mode) {
  if (auto* s = state()) detail::setUpdate(*s, mode);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::setLink(const Object& target) {
  if (auto* s = state()) detail::addLink(*s, target);
  return self();
}
template <class Self>
Self& TweenSettings<Self>::onComplete(std::function<void()> callback) {
  if (auto* s = state()) detail::setOnComplete(*s, std::move(callback));
  return self();
}
template <class Self>
Self& TweenSettings<Self>::onUpdate(std::function<void()> callback) {
  if (auto* s = state()) detail::setOnUpdate(*s, std::move(callback));
  return self();
}

}  // namespace th
