/*
 * Pans a content box inside a viewport by changing its anchored position. A drag or a normalised
 * position becomes a wanted offset limited to the scroll range; moveContent then applies the
 * difference and reports the new position to the listeners. No range or offset is stored: both are
 * read from the boxes on each call, so resized content is picked up by the next one.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectBox.h"

namespace th {
namespace {

/// The box's lower-left corner and size in its parent's space (no rotation or scale assumed).
Rect placedRect(const RectBox& box) {
  const Rect r = box.rect();
  const Vector3 at = box.transform().localPosition();
  return {r.x + at.x, r.y + at.y, r.width, r.height};
}

}  // namespace

RectBox* ScrollRect::view() const {
  if (RectBox* v = viewport.get()) return v;
  return gameObject().getComponent<RectBox>();
}

Vector2 ScrollRect::scrollRange() const {
  const RectBox* v = view();
  const RectBox* c = content.get();
  if (!v || !c) return Vector2::zero();
  return Vector2::max(Vector2::zero(), c->rect().size() - v->rect().size());
}

Vector2 ScrollRect::contentOffset() const {
  const RectBox* v = view();
  const RectBox* c = content.get();
  if (!v || !c) return Vector2::zero();
  const Rect viewRect = v->rect();
  // The content's local position is measured in its parent's space, so comparing it with the
  // viewport's own rect holds only while the content is a direct child of the viewport.
  const Rect contentRect = placedRect(*c);
  return {viewRect.xMin() - contentRect.xMin(), viewRect.yMin() - contentRect.yMin()};
}

Vector2 ScrollRect::normalizedPosition() const {
  const Vector2 range = scrollRange();
  const Vector2 offset = contentOffset();
  // An axis whose content fits has range 0 and reports 0, which also avoids a division by zero.
  return {range.x > 0 ? mathf::clamp01(offset.x / range.x) : 0,
          range.y > 0 ? mathf::clamp01(offset.y / range.y) : 0};
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
  const Vector2 range = scrollRange();
  const Vector2 want{mathf::clamp01(position.x) * range.x, mathf::clamp01(position.y) * range.y};
  // Moving the content by d lowers the offset by d: at offset 30 with 80 wanted, it moves by -50.
  moveContent(contentOffset() - want);
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
  setNormalizedPosition({normalizedPosition().x, position});
}

void ScrollRect::setHorizontalNormalizedPosition(float position) {
  setNormalizedPosition({position, normalizedPosition().y});
}

void ScrollRect::moveContent(Vector2 canvasUnits) {
  RectBox* c = content.get();
  if (!c) return;
  c->setAnchoredPosition(c->anchoredPosition() + canvasUnits);
  notify();
}

void ScrollRect::notify() {
  const Vector2 position = normalizedPosition();
  world().guarded(*this, "onValueChanged", [&] { onValueChanged.invoke(position); });
}

void ScrollRect::onDrag(const PointerEventData& event) {
  RectBox* c = content.get();
  if (!c) return;
  const Canvas* canvas = c->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Pointer deltas are screen pixels while boxes use canvas units: 30 pixels at scale 2 move the
  // content by 15.
  Vector2 move = event.delta / scale;
  if (!horizontal) move.x = 0;
  if (!vertical) move.y = 0;
  // Clamp so the content never leaves the viewport's edges.
  const Vector2 range = scrollRange();
  const Vector2 offset = contentOffset() - move;
  const Vector2 clamped{std::clamp(offset.x, 0.0f, range.x), std::clamp(offset.y, 0.0f, range.y)};
  moveContent(contentOffset() - clamped);
}

}  // namespace th
