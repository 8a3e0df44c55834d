#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace th {

class Log;

/// The key the device's back button reads as (the desktop's Escape).
inline constexpr std::string_view kBackKey = "escape";

/// Analogue axes the window fills from a gamepad: the left stick's X steers (-1 left .. 1
/// right), the right trigger is the gas pedal and the left trigger the brake (0 .. 1).
inline constexpr std::string_view kSteerAxis = "steer";
inline constexpr std::string_view kGasAxis = "gas";
inline constexpr std::string_view kBrakeAxis = "brake";

/// What happened to a pointer (a mouse button or a finger) at one moment of the frame.
enum class PointerPhase { Down, Move, Up };

/// One pointer event of this frame, in the order it happened. Positions are screen pixels.
struct PointerEvent {
  int id = 0;
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;
  /// Movement since this pointer's previous event, in pixels (zero on Down).
  Vector2 delta;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A pointer that is down, or went up this frame, as the frame sees it after sampling.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Stationary;
  Vector2 position;
  /// Movement during this frame, in pixels.
  Vector2 deltaPosition;
};

/// A pointer that is down, as a recording keeps it.
struct PointerState {
  int id = 0;
  Vector2 position;
  bool operator==(const PointerState& o) const { return id == o.id && position.x == o.position.x && position.y == o.position.y; }
};

/// What the player holds at one moment: keys held (sorted), analogue axes (sorted by name), the
/// tilt and the pointers that are down.
struct InputSnapshot {
  std::vector<std::string> keys;
  std::vector<std::pair<std::string, float>> axes;
  Vector3 tilt;
  std::vector<PointerState> pointers;
  bool operator==(const InputSnapshot& o) const {
    return keys == o.keys && axes == o.axes && tilt.x == o.tilt.x && tilt.y == o.tilt.y && tilt.z == o.tilt.z &&
           pointers == o.pointers;
  }
};

/// Keys by name, pointers and touches, tilt and the back key, sampled once per frame.
///
/// The window (or a test) pushes raw events at any time with the inject calls; they take effect
/// when the frame samples input (frame step 2), so everything the frame reads is stable for
/// the whole frame. Key names are lower-case words: "n", "x", "escape", "space", "up", "left".
class Input final : public System {
public:
  // Raw events, queued until the next sample.
  void injectKeyDown(std::string_view key);
  void injectKeyUp(std::string_view key);
  /// The device back button: the back key goes down and up within one frame.
  void injectBack();
  /// position: screen pixels. A second down of a pointer already down is dropped with a warning.
  void injectPointerDown(int id, Vector2 position);
  /// Moves a pointer; a pointer that is not down moves as a hover (an event, but no touch).
  void injectPointerMove(int id, Vector2 position);
  /// An up of a pointer that is not down is dropped with a warning.
  void injectPointerUp(int id, Vector2 position);
  /// The device's acceleration in g (lying flat, face up: (0, 0, -1)); read from the next sample.
  void setTilt(Vector3 acceleration);
  /// A named analogue axis (a stick -1..1, a trigger 0..1), clamped to -1..1; read from the next sample.
  void setAxis(std::string_view axis, float value);

  // What this frame reads after sampling.
  /// True while the key is held.
  bool getKey(std::string_view key) const;
  /// True only in the frame the key went down.
  bool getKeyDown(std::string_view key) const;
  /// True only in the frame the key went up.
  bool getKeyUp(std::string_view key) const;
  bool anyKeyDown() const { return !wentDown_.empty(); }
  /// True in the frame the back button (or the back key) was pressed.
  bool backPressed() const { return getKeyDown(kBackKey); }
  /// This frame's pointer events in arrival order; the UI event system consumes these.
  std::span<const PointerEvent> pointerEvents() const { return frameEvents_; }
  /// Pointers down now, and those that went up this frame (phase Ended), by first touch.
  std::span<const Touch> touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Where the latest pointer event of any pointer happened, in pixels.
  Vector2 pointerPosition() const { return pointerPosition_; }
  /// True while pointer `id` is down.
  bool pointerHeld(int id) const;
  /// The acceleration in g sampled for this frame.
  Vector3 tilt() const { return tilt_; }

  /// Set while something drawn over the game (the host's policy or video) answers the pointers
  /// and the back key itself: the UI and the back-key handlers leave them alone.
  void setCapturedByOverlay(bool captured) { captured_ = captured; }
  bool capturedByOverlay() const { return captured_; }
  /// The axis as sampled for this frame; 0 for one never set.
  float getAxis(std::string_view axis) const;

  /// The keys, axes, tilt and pointers held now.
  InputSnapshot snapshot() const;
  /// Plays back a recorded moment at once, so the physics step running next reads it: keys held,
  /// axes and tilt (pointers are recorded for the record's sake; the controls they moved are
  /// replayed by the recorder). Keys that change count as going down or up in this frame.
  void applySnapshot(const InputSnapshot& snapshot);

  /// Applies the queued raw events; the world calls this in frame step 2.
  void sampleInput(World& world) override;

private:
  enum class KeyChange { Down, Up };
  struct KeyEvent {
    std::string key;
    KeyChange change;
  };
  using RawEvent = std::variant<KeyEvent, PointerEvent>;

  void sample(Log& log);
  void applyKey(const KeyEvent& event);
  void applyPointer(PointerEvent event, Log& log);
  Touch* findTouch(int id);

  std::vector<RawEvent> queue_;
  Vector3 pendingTilt_;
  Vector3 tilt_;
  bool captured_ = false;
  std::map<std::string, float, std::less<>> pendingAxes_;
  std::map<std::string, float, std::less<>> axes_;

  std::unordered_set<std::string> held_;
  std::unordered_set<std::string> wentDown_;
  std::unordered_set<std::string> wentUp_;
  /// Changes made by applySnapshot before this frame sampled, kept for the frame's reads.
  std::unordered_set<std::string> replayedDown_, replayedUp_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<Touch> touches_;
  std::unordered_map<int, Vector2> lastPositions_;
  Vector2 pointerPosition_;
};

}  // namespace th
