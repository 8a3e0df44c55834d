/*
 * Keeps a number within a range and shows it through the anchors of a fill box and a handle.
 * Pointer input runs the other way: dragTo turns a screen point into a fraction,
 * setNormalizedValue turns that into a value, and set clamps it, updates the visuals and runs the
 * listeners if it changed. The visuals follow the stored value and not the pointer, so with whole
 * numbers the handle moves in steps.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectBox.h"

namespace th {

void Slider::awake() {
  value_ = clampValue(value_);
  updateVisuals();
}

void Slider::setRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  set(value_, true);
  // Needed even after set, which returns early for an unchanged value: 5 sits at 0.5 of the range
  // 0 to 10 but at 0.25 of 0 to 20.
  updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  set(value_, true);
  updateVisuals();
}

float Slider::clampValue(float value) const {
  // The ends may be given in either order, such as 10 to 0, so they are sorted for the clamp only.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  float v = mathf::clamp(value, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::setValue(float value) { set(value, true); }

void Slider::setValueWithoutNotify(float value) { set(value, false); }

void Slider::set(float value, bool send) {
  const float v = clampValue(value);
  if (v == value_) return;
  value_ = v;
  updateVisuals();
  if (send) notify("onValueChanged", [this, v] { onValueChanged.invoke(v); });
}

float Slider::normalizedValue() const {
  if (min_ == max_) return 0;
  return mathf::inverseLerp(min_, max_, value_);
}

void Slider::setNormalizedValue(float fraction) {
  setValue(mathf::lerpUnclamped(min_, max_, mathf::clamp01(fraction)));
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  auto setAxis = [axis](Vector2 v, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
  };
  if (RectBox* fill = fillRect.get()) {
    Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
    // At t 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis keeps its
    // anchors.
    lo = setAxis(lo, reversed ? 1 - t : 0);
    hi = setAxis(hi, reversed ? 1 : t);
    fill->setAnchors(lo, hi);
  }
  if (RectBox* handle = handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    handle->setAnchors(setAxis(handle->anchorMin(), at), setAxis(handle->anchorMax(), at));
  }
}

void Slider::onPointerDown(const PointerEventData& event) {
  Selectable::onPointerDown(event);
  if (isInteractable()) dragTo(event);
}

void Slider::onDrag(const PointerEventData& event) {
  if (isInteractable()) dragTo(event);
}

void Slider::dragTo(const PointerEventData& event) {
  RectBox* area = dragArea.get();
  // The handle's anchors are fractions of its parent's box, so measuring in that box keeps the
  // handle in line with the pointer.
  if (!area && handleRect)
    if (Transform* p = handleRect->transform().parent()) area = p->gameObject().getComponent<RectBox>();
  if (!area) area = gameObject().getComponent<RectBox>();
  if (!area) return;
  // Reading the corners settles the area's layout, so the point maps into its current box.
  Vector2 corners[4];
  area->screenCorners(corners);
  const Vector3 local = area->transform().inverseTransformPoint({event.position.x, event.position.y, 0});
  const Rect r = area->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // In a box from -50 to 50, a pointer at 25 gives 0.75, which becomes 0.25 when reversed.
  float t = vertical ? mathf::inverseLerp(r.yMin(), r.yMax(), local.y)
                     : mathf::inverseLerp(r.xMin(), r.xMax(), local.x);
  if (reversed) t = 1 - t;
  setNormalizedValue(t);
}

}  // namespace th
