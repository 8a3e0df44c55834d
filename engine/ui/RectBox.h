#pragma once
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace th {

class Canvas;

/// The layout box of a UI object: anchors in its parent's box, a pivot, a position and a size.
///
/// Units are canvas units (screen pixels divided by the canvas's scale factor). The box's pivot
/// sits at the transform's local position, so moving or tweening the transform moves the box
/// and the anchored position follows; scale and rotation of the transform apply to the box.
class RectBox : public Behaviour<RectBox> {
public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  /// Normalised (0..1) corners in the parent's box.
  void setAnchorMin(Vector2 anchor);
  void setAnchorMax(Vector2 anchor);
  /// Both anchor corners at once.
  void setAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  /// Normalised point of the box that the position places; the anchored position is kept.
  void setPivot(Vector2 pivot);

  /// Pivot relative to the anchors' reference point, canvas units.
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 position);
  /// Size beyond the span of the anchors, canvas units (the plain size when the anchors meet).
  Vector2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vector2 size);
  /// Lower-left corner relative to the lower-left anchor, canvas units.
  Vector2 offsetMin() const;
  void setOffsetMin(Vector2 offset);
  /// Upper-right corner relative to the upper-right anchor, canvas units.
  Vector2 offsetMax() const;
  void setOffsetMax(Vector2 offset);

  /// The box in its own space (origin at the pivot), canvas units.
  Rect rect() const;
  /// The box in its canvas's space (origin at the canvas's lower-left corner), canvas units.
  Rect canvasRect() const;
  /// Axis-aligned bounds of the box on screen, pixels from the lower-left corner.
  Rect screenRect() const;
  /// The box's corners on screen in pixels: lower-left, upper-left, upper-right, lower-right.
  void screenCorners(Vector2 (&corners)[4]) const;
  /// True when the screen point (pixels) lies inside the box, rotation and scale included.
  bool containsScreenPoint(Vector2 point) const;
  /// As the two above, trusting the last layout (for passes that lay out once, then read many).
  void laidOutCorners(Vector2 (&corners)[4]) const;
  bool containsLaidOutPoint(Vector2 point) const;

  /// The root canvas this box belongs to, or null.
  Canvas* canvas() const;
  /// Adopts a position written to the transform, then places the transform for the parent's
  /// current size; the canvas runs this over its boxes before drawing and hit testing.
  void layout();

private:
  Vector2 anchorReference() const;
  Vector2 parentSize() const;
  void place();
  void adoptTransform() const;
  void settle() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 placedAt_;
  mutable bool placed_ = false;
};

}  // namespace th
