/*
 * Turns raw key and pointer events into a state that stays stable for a frame. The inject calls
 * only queue, and setTilt() and setAxis() only write pending values; sample() then resets the
 * one-frame state and applies the queue in arrival order. Keys end up in the held, down and up
 * sets, pointers in the touch list and the frame's events. applySnapshot() is the exception: it
 * changes held keys, axes and tilt at once and leaves its key changes for the next sample to
 * publish.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace th {
namespace {

// The window may hand over names as the platform spells them ("Escape"); lookups stay exact.
std::string keyName(std::string_view key) {
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
  std::string name(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

void Input::injectKeyDown(std::string_view key) { queue_.push_back(KeyEvent{keyName(key), KeyChange::Down}); }

void Input::injectKeyUp(std::string_view key) { queue_.push_back(KeyEvent{keyName(key), KeyChange::Up}); }

// Both events land in one sample, so getKeyDown() and getKeyUp() are true together in that frame
// while getKey() is already false.
void Input::injectBack() {
  injectKeyDown(kBackKey);
  injectKeyUp(kBackKey);
}

void Input::injectPointerDown(int id, Vector2 position) {
  queue_.push_back(PointerEvent{id, PointerPhase::Down, position, {}});
}

void Input::injectPointerMove(int id, Vector2 position) {
  queue_.push_back(PointerEvent{id, PointerPhase::Move, position, {}});
}

void Input::injectPointerUp(int id, Vector2 position) {
  queue_.push_back(PointerEvent{id, PointerPhase::Up, position, {}});
}

void Input::setTilt(Vector3 acceleration) { pendingTilt_ = acceleration; }

void Input::setAxis(std::string_view axis, float value) {
  pendingAxes_.insert_or_assign(std::string(axis), std::clamp(value, -1.0f, 1.0f));
}

float Input::getAxis(std::string_view axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

bool Input::getKey(std::string_view key) const { return held_.contains(keyName(key)); }

bool Input::getKeyDown(std::string_view key) const { return wentDown_.contains(keyName(key)); }

bool Input::getKeyUp(std::string_view key) const { return wentUp_.contains(keyName(key)); }

// A touch that ended this frame is still listed, so its phase has to be checked too.
bool Input::pointerHeld(int id) const {
  return std::any_of(touches_.begin(), touches_.end(),
                     [id](const Touch& t) { return t.id == id && t.phase != TouchPhase::Ended; });
}

void Input::sampleInput(World& world) { sample(world.log()); }

void Input::sample(Log& log) {
  // Ended touches stay listed for the one frame that reports them and are dropped here. The rest
  // start as Stationary with no movement, until an event of this frame says otherwise.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  wentDown_.clear();
  wentUp_.clear();
  // Key changes made by a snapshot since the last sample become this frame's. merge() leaves
  // duplicates behind in the source, hence the clear() calls below.
  wentDown_.merge(replayedDown_);
  wentUp_.merge(replayedUp_);
  replayedDown_.clear();
  replayedUp_.clear();
  frameEvents_.clear();
  // Tilt and axes are copied, not moved: a stick held still sends nothing new and must keep its
  // value in later frames.
  tilt_ = pendingTilt_;
  axes_ = pendingAxes_;

  // Events that arrive while this frame applies its queue belong to the next frame.
  std::vector<RawEvent> events;
  events.swap(queue_);
  for (RawEvent& event : events) {
    if (auto* key = std::get_if<KeyEvent>(&event)) {
      if (key->key.empty()) {
        log.warning("Input: a key event without a key name was ignored");
        continue;
      }
      applyKey(*key);
    } else {
      applyPointer(std::get<PointerEvent>(event), log);
    }
  }
}

// Axes at 0 and ended touches are left out, as neither is being held. Keys are sorted because the
// set has no fixed order and snapshots are compared element by element.
InputSnapshot Input::snapshot() const {
  InputSnapshot s;
  s.keys.assign(held_.begin(), held_.end());
  std::sort(s.keys.begin(), s.keys.end());
  for (const auto& [name, value] : axes_)
    if (value != 0) s.axes.emplace_back(name, value);
  s.tilt = tilt_;
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) s.pointers.push_back({t.id, t.position});
  return s;
}

// Compares the held keys with the recorded ones and notes only the differences. With "a" and "up"
// held and "up" and "x" recorded, "a" counts as released, "x" as pressed, and "up" stays held
// without an event.
void Input::applySnapshot(const InputSnapshot& snapshot) {
  std::unordered_set<std::string> wanted(snapshot.keys.begin(), snapshot.keys.end());
  for (auto it = held_.begin(); it != held_.end();) {
    if (wanted.count(*it)) {
      ++it;
      continue;
    }
    // The name is copied before the erase, which destroys the string the iterator refers to.
    replayedUp_.insert(*it);
    it = held_.erase(it);
  }
  for (const std::string& key : snapshot.keys)
    if (held_.insert(key).second) replayedDown_.insert(key);
  axes_.clear();
  for (const auto& [name, value] : snapshot.axes) axes_[name] = value;
  // The pending values are overwritten as well; otherwise the next sample would bring back the
  // axes from before the snapshot.
  pendingAxes_ = axes_;
  tilt_ = pendingTilt_ = snapshot.tilt;
}

void Input::applyKey(const KeyEvent& event) {
  if (event.change == KeyChange::Down) {
    // Key repeat from the window arrives as further downs; only the first one counts.
    if (held_.insert(event.key).second) wentDown_.insert(event.key);
  } else if (held_.erase(event.key) != 0) {
    wentUp_.insert(event.key);
  }
}

Touch* Input::findTouch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

// Updates the touch and then records the event. The early returns for an ignored down or up skip
// the recording, so a dropped event leaves no trace in positions or frame events.
void Input::applyPointer(PointerEvent event, Log& log) {
  Touch* touch = findTouch(event.id);
  const bool down = touch && touch->phase != TouchPhase::Ended;
  auto last = lastPositions_.find(event.id);
  // For a pointer never seen before, its own position serves as the previous one, which makes the
  // first delta zero.
  const Vector2 previous = last == lastPositions_.end() ? event.position : last->second;

  switch (event.phase) {
    case PointerPhase::Down:
      if (down) {
        log.warning("Input: pointer " + std::to_string(event.id) + " went down while already down; ignored");
        return;
      }
      event.delta = {};
      // A pointer that went up and down again within one frame reuses its entry, so an id is never
      // listed twice.
      if (touch) {
        *touch = Touch{event.id, TouchPhase::Began, event.position, {}};
      } else {
        touches_.push_back(Touch{event.id, TouchPhase::Began, event.position, {}});
      }
      break;
    case PointerPhase::Move:
      event.delta = event.position - previous;
      if (down) {
        // Movement adds up over the frame: from x 10 to 13 and then 18 gives events of 3 and 5 and
        // a touch delta of 8.
        touch->deltaPosition += event.delta;
        touch->position = event.position;
        // A touch that began this frame stays Began even if it moves, so readers do not miss its
        // start.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      }
      break;
    case PointerPhase::Up:
      if (!down) {
        log.warning("Input: pointer " + std::to_string(event.id) + " went up without going down; ignored");
        return;
      }
      event.delta = event.position - previous;
      touch->deltaPosition += event.delta;
      touch->position = event.position;
      touch->phase = TouchPhase::Ended;
      break;
  }
  // Hover moves are stored too, so the next move is measured from where the pointer really was.
  lastPositions_[event.id] = event.position;
  pointerPosition_ = event.position;
  frameEvents_.push_back(event);
}

}  // namespace th
