#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace th {

class GameObject;

/// What a pointer handler is told: the pointer, where it is and what it pressed.
struct PointerEventData {
  int pointerId = 0;
  /// Screen pixels from the lower-left corner.
  Vector2 position;
  /// Movement since the pointer's previous event, pixels.
  Vector2 delta;
  Vector2 pressPosition;
  /// The object the pointer went down on (its handler), null when none.
  Ref<GameObject> pressed;
  /// The object under the pointer now (the hit graphic's object), null when none.
  Ref<GameObject> hovered;
  bool dragging = false;
};

/// Pointer callbacks for a UI component: derive a component from it as well as from Behaviour.
/// An event goes to the nearest object, from the hit graphic's object upwards, that has a
/// handler for that kind of event; override `handledPointerEvents` to take fewer kinds, so that,
/// say, drags on a button reach the scroll view around it.
class PointerHandler {
public:
  enum Kind : unsigned {
    kDown = 1u << 0,
    kUp = 1u << 1,
    kEnter = 1u << 2,
    kExit = 1u << 3,
    kClick = 1u << 4,
    kDrag = 1u << 5,
    kAll = kDown | kUp | kEnter | kExit | kClick | kDrag,
  };

  virtual ~PointerHandler() = default;
  /// The kinds of event this handler takes (kDrag covers begin, drag and end).
  virtual unsigned handledPointerEvents() const { return kAll; }

  virtual void onPointerDown(const PointerEventData&) {}
  virtual void onPointerUp(const PointerEventData&) {}
  virtual void onPointerEnter(const PointerEventData&) {}
  virtual void onPointerExit(const PointerEventData&) {}
  /// A release over the object that was pressed.
  virtual void onPointerClick(const PointerEventData&) {}
  virtual void onBeginDrag(const PointerEventData&) {}
  virtual void onDrag(const PointerEventData&) {}
  virtual void onEndDrag(const PointerEventData&) {}
};

}  // namespace th
