#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenInfo.h"

namespace th {

class GameObject;
class World;

/// Sends pointer events to UI handlers and knows what is pressed. Per world; add it after the
/// Input system so it reads the pointer events of the same frame.
///
/// A pointer hits the canvases from the highest sorting order down and, within a canvas, the
/// raycast-target graphics in reverse draw order; graphics under a transparency group that lets
/// pointers pass are skipped. Events go to the nearest handler of their kind from the hit
/// object upwards. A release over the object pressed is a click. Screen positions are pixels
/// from the lower-left corner.
class EventSystem final : public System {
public:
  /// Pointer travel (pixels) before a press becomes a drag.
  static constexpr float kDragThreshold = 10;

  explicit EventSystem(World& world) : world_(world) {}

  /// The screen the canvases fill: the world's Platform when it has one, else the one set here.
  ScreenInfo screen() const;
  /// The screen for worlds without a Platform system.
  void setScreen(const ScreenInfo& screen) { screen_ = screen; }

  /// Lays out every canvas for the current screen.
  void layout();
  /// The object of the topmost raycast target at `point` (pixels), or null.
  GameObject* raycast(Vector2 point);
  /// Runs one pointer event at once, as if it came from the input layer.
  void processPointer(const PointerEvent& event);

  /// The object the latest pointer still held went down on (its handler's object), or null.
  GameObject* currentPressed() const { return lastPressed_.get(); }
  /// The widget last pressed; stays after release, like a focus.
  GameObject* currentSelected() const { return selected_.get(); }
  void setSelected(GameObject* object) { selected_ = object; }
  /// True when pointer `id` is over a raycast target.
  bool isPointerOverUi(int id) const;

  void sampleInput(World& world) override;

private:
  struct PointerState {
    Ref<GameObject> hovered;
    Ref<GameObject> press;
    Ref<GameObject> click;
    Ref<GameObject> drag;
    bool down = false;
    bool dragging = false;
    bool over = false;
    Vector2 pressPosition;
    unsigned long long order = 0;
  };

  void pointerDown(PointerState& state, PointerEventData& data, GameObject* hit);
  void pointerMove(PointerState& state, PointerEventData& data);
  void pointerUp(PointerState& state, PointerEventData& data, GameObject* hit);
  void hover(PointerState& state, PointerEventData& data, GameObject* hit);
  void refreshPressed();

  World& world_;
  ScreenInfo screen_;
  std::map<int, PointerState> pointers_;
  Ref<GameObject> lastPressed_;
  Ref<GameObject> selected_;
  unsigned long long pressCount_ = 0;
};

}  // namespace th
