#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace th {

class RectBox;

/// A scroll view: dragging moves its content box within the viewport, never past its edges.
class ScrollRect : public Behaviour<ScrollRect>, public PointerHandler {
public:
  /// The box that scrolls: a child of the viewport.
  Ref<RectBox> content;
  /// The visible window; null uses this object's own box.
  Ref<RectBox> viewport;
  bool horizontal = false;
  bool vertical = true;
  /// Runs with the new normalised position after every scroll.
  UiEvent<Vector2> onValueChanged;

  /// 0 is the left or bottom end of the content, 1 the right or top end.
  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 position);
  void setVerticalNormalizedPosition(float position);
  void setHorizontalNormalizedPosition(float position);
  /// Shows the top of the content.
  void scrollToTop() { setVerticalNormalizedPosition(1); }

  unsigned handledPointerEvents() const override { return kDrag; }
  void onDrag(const PointerEventData& event) override;

private:
  RectBox* view() const;
  /// Content minus viewport size (canvas units), never negative.
  Vector2 scrollRange() const;
  /// How far the content's lower-left corner lies below/left of the viewport's (canvas units).
  Vector2 contentOffset() const;
  void moveContent(Vector2 canvasUnits);
  void notify();
};

}  // namespace th
