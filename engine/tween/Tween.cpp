#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/detail/Playback.h"
#include "engine/tween/detail/TweenState.h"

namespace th {

using detail::Playback;
using detail::TweenState;

bool TweenHandle::isActive() const { return system_ && system_->isActive(*this); }

void TweenHandle::kill(bool complete) const {
  if (system_) system_->kill(*this, complete);
}

TweenState* TweenHandle::state() const { return system_ ? system_->find(id_) : nullptr; }

namespace detail {

void setEase(TweenState& state, Ease ease) { state.ease = ease; }

void setDelay(TweenState& state, float seconds) {
  if (state.started) return;
  state.delay = std::max(0.0f, seconds);
  state.delayLeft = state.delay;
}

void setLoops(TweenState& state, int loops, LoopType type) {
  state.loops = loops < 0 ? -1 : std::max(1, loops);
  state.loopType = type;
}

void setUpdate(TweenState& state, UpdateMode mode) { state.update = mode; }

void addLink(TweenState& state, const Object& target) {
  state.links.push_back({target.liveness(), &target});
}

void setOnComplete(TweenState& state, std::function<void()> callback) {
  state.onComplete = std::move(callback);
}

void setOnUpdate(TweenState& state, std::function<void()> callback) {
  state.onUpdate = std::move(callback);
}

}  // namespace detail

TweenSequence& TweenSequence::append(const TweenHandle& tween) {
  if (auto* s = state()) system_->addToSequence(*s, s->duration, tween);
  return *this;
}

TweenSequence& TweenSequence::join(const TweenHandle& tween) {
  if (auto* s = state()) system_->addToSequence(*s, s->lastItemStart, tween);
  return *this;
}

TweenSequence& TweenSequence::insert(float seconds, const TweenHandle& tween) {
  if (auto* s = state()) system_->addToSequence(*s, std::max(0.0f, seconds), tween);
  return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
  if (auto* s = state(); s && !s->started) s->duration += std::max(0.0f, seconds);
  return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> callback) {
  if (auto* s = state()) system_->addCallback(*s, s->duration, std::move(callback));
  return *this;
}

TweenSequence& TweenSequence::insertCallback(float seconds, std::function<void()> callback) {
  if (auto* s = state()) system_->addCallback(*s, std::max(0.0f, seconds), std::move(callback));
  return *this;
}

TweenSystem::TweenSystem(World& world) : log_(world.log()) {}

TweenSystem::~TweenSystem() = default;

TweenState* TweenSystem::find(uint64_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

TweenState& TweenSystem::create() {
  auto state = std::make_unique<TweenState>();
  state->id = nextId_++;
  TweenState& ref = *state;
  index_[ref.id] = &ref;
  active_.push_back(std::move(state));
  return ref;
}

Tween TweenSystem::makeTween(std::function<void()> capture, std::function<void(float)> apply,
                             float seconds) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    log_.error("tween: duration must be a finite number of seconds >= 0; using 0");
    seconds = 0;
  }
  TweenState& state = create();
  state.duration = seconds;
  state.capture = std::move(capture);
  state.apply = std::move(apply);
  return Tween(this, state.id);
}

TweenSequence TweenSystem::sequence() {
  TweenState& state = create();
  state.isSequence = true;
  state.ease = Ease::Linear;
  return TweenSequence(this, state.id);
}

void TweenSystem::addToSequence(TweenState& sequence, float start, const TweenHandle& item) {
  TweenState* child = find(item.id());
  const char* problem = nullptr;
  if (!child || child->killed) problem = "the tween is not active";
  else if (child == &sequence) problem = "a sequence cannot hold itself";
  else if (child->inSequence) problem = "the tween is already in a sequence";
  else if (child->started) problem = "the tween has already started";
  else if (sequence.started) problem = "the sequence has already started";
  if (problem) {
    log_.error(std::string("tween: cannot add to sequence: ") + problem);
    return;
  }
  if (child->loops < 0) {
    log_.error("tween: an endless tween cannot play inside a sequence; playing it once");
    child->loops = 1;
  }
  auto slot = std::find_if(active_.begin(), active_.end(),
                           [&](const auto& s) { return s.get() == child; });
  detail::SequenceItem entry;
  entry.start = start;
  entry.tween = std::move(*slot);
  child->inSequence = true;
  sequence.links.insert(sequence.links.end(), child->links.begin(), child->links.end());
  sequence.lastItemStart = start;
  sequence.duration = std::max(sequence.duration, start + Playback::span(*child));
  sequence.items.push_back(std::move(entry));
  // The emptied slot is swept later: this may run inside a callback during advance().
  if (!advancing_) sweep();
}

void TweenSystem::addCallback(TweenState& sequence, float start, std::function<void()> callback) {
  if (sequence.started) {
    log_.error("tween: cannot add to sequence: the sequence has already started");
    return;
  }
  detail::SequenceItem entry;
  entry.start = start;
  entry.callback = std::move(callback);
  sequence.lastItemStart = start;
  sequence.duration = std::max(sequence.duration, start);
  sequence.items.push_back(std::move(entry));
}

bool TweenSystem::isActive(const TweenHandle& handle) const {
  const TweenState* state = find(handle.id());
  return state && !state->killed;
}

size_t TweenSystem::activeCount() const {
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(),
                                           [](const auto& s) { return s && !s->killed; }));
}

void TweenSystem::finish(TweenState& state, bool complete) {
  if (complete) {
    Playback play(log_);
    const float length = Playback::playLength(state);
    const float end = std::isfinite(length) ? length : state.duration * static_cast<float>(state.loop + 1);
    state.delayLeft = 0;
    state.elapsed = end;
    play.seek(state, end);
    state.killed = true;
    play.call(state.onComplete, "completion");
  }
  state.killed = true;
}

bool TweenSystem::kill(const TweenHandle& handle, bool complete) {
  TweenState* state = find(handle.id());
  if (!state || state->killed) return false;
  finish(*state, complete && !state->inSequence);
  if (!advancing_) sweep();
  return true;
}

int TweenSystem::kill(const Object& target, bool complete) {
  int killed = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenState* state = active_[i].get();
    if (!state || state->killed) continue;
    const bool linked = std::any_of(state->links.begin(), state->links.end(),
                                    [&](const detail::TweenLink& l) { return l.object == &target; });
    if (!linked) continue;
    finish(*state, complete);
    ++killed;
  }
  if (!advancing_) sweep();
  return killed;
}

int TweenSystem::kill(Transform& transform, bool complete) {
  return kill(transform.gameObject(), complete);
}

void TweenSystem::killAll() {
  for (auto& state : active_)
    if (state) state->killed = true;
  if (!advancing_) sweep();
}

void TweenSystem::afterLateUpdate(World& world) {
  advance(world.time().deltaTime, world.time().unscaledDeltaTime);
}

void TweenSystem::advance(float scaledSeconds, float unscaledSeconds) {
  Playback play(log_);
  advancing_ = true;
  // Tweens made by callbacks below join the list but first advance next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenState* state = active_[i].get();
    if (!state || state->killed) continue;
    if (!Playback::linksAlive(*state)) {
      state->killed = true;
      continue;
    }
    float dt = state->update == UpdateMode::Unscaled ? unscaledSeconds : scaledSeconds;
    if (state->delayLeft > 0) {
      state->delayLeft -= dt;
      if (state->delayLeft > 0) continue;
      dt = -state->delayLeft;
      state->delayLeft = 0;
    }
    float length = Playback::playLength(*state);
    // An endless loop of nothing would never end; it plays once.
    if (state->duration <= 0) length = 0;
    state->elapsed += dt;
    if (state->elapsed >= length) {
      state->elapsed = length;
      finish(*state, true);
    } else {
      play.seek(*state, state->elapsed);
    }
  }
  advancing_ = false;
  sweep();
}

void TweenSystem::unindex(const TweenState& state) {
  index_.erase(state.id);
  for (const auto& item : state.items)
    if (item.tween) unindex(*item.tween);
}

void TweenSystem::sweep() {
  for (auto& state : active_)
    if (state && state->killed) {
      unindex(*state);
      state.reset();
    }
  std::erase_if(active_, [](const auto& s) { return s == nullptr; });
}

}  // namespace th
