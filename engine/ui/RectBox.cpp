#include "engine/ui/RectBox.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace th {
namespace {

constexpr float kFlatScale = 1e-6f;

Vector2 xy(Vector3 v) { return {v.x, v.y}; }

RectBox* parentBox(const RectBox& box) {
  Transform* parent = box.transform().parent();
  return parent ? parent->gameObject().getComponent<RectBox>() : nullptr;
}

bool isRootCanvasBox(const RectBox& box) {
  const Canvas* canvas = box.gameObject().getComponent<Canvas>();
  return canvas && canvas->isRootCanvas();
}

}  // namespace

void RectBox::setAnchorMin(Vector2 anchor) {
  adoptTransform();
  anchorMin_ = anchor;
  place();
}

void RectBox::setAnchorMax(Vector2 anchor) {
  adoptTransform();
  anchorMax_ = anchor;
  place();
}

void RectBox::setAnchors(Vector2 min, Vector2 max) {
  adoptTransform();
  anchorMin_ = min;
  anchorMax_ = max;
  place();
}

void RectBox::setPivot(Vector2 pivot) {
  adoptTransform();
  pivot_ = pivot;
  place();
}

Vector2 RectBox::anchoredPosition() const {
  adoptTransform();
  return anchoredPosition_;
}

void RectBox::setAnchoredPosition(Vector2 position) {
  anchoredPosition_ = position;
  place();
}

void RectBox::setSizeDelta(Vector2 size) {
  adoptTransform();
  sizeDelta_ = size;
  place();
}

Vector2 RectBox::offsetMin() const {
  return anchoredPosition() - Vector2::scale(sizeDelta_, pivot_);
}

Vector2 RectBox::offsetMax() const {
  return anchoredPosition() + Vector2::scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectBox::setOffsetMin(Vector2 offset) {
  const Vector2 change = offset - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += Vector2::scale(change, Vector2::one() - pivot_);
  place();
}

void RectBox::setOffsetMax(Vector2 offset) {
  const Vector2 change = offset - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += Vector2::scale(change, pivot_);
  place();
}

Vector2 RectBox::parentSize() const {
  const RectBox* parent = parentBox(*this);
  return parent ? parent->rect().size() : Vector2::zero();
}

Rect RectBox::rect() const {
  const Vector2 size = Vector2::scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectBox::anchorReference() const {
  const RectBox* parent = parentBox(*this);
  if (!parent) return Vector2::zero();
  const Rect parentRect = parent->rect();
  const Vector2 reference = anchorMin_ + Vector2::scale(anchorMax_ - anchorMin_, pivot_);
  return parentRect.position() + Vector2::scale(parentRect.size(), reference);
}

void RectBox::adoptTransform() const {
  const Vector2 local = xy(transform().localPosition());
  if (placed_ && local == placedAt_) return;
  anchoredPosition_ = local - anchorReference();
  placedAt_ = local;
  placed_ = true;
}

void RectBox::place() {
  // A root canvas's object is placed by its canvas, for the screen.
  if (isRootCanvasBox(*this)) return;
  const Vector2 at = anchoredPosition_ + anchorReference();
  const Vector3 local = transform().localPosition();
  if (xy(local) != at) transform().setLocalPosition({at.x, at.y, local.z});
  placedAt_ = at;
  placed_ = true;
}

void RectBox::layout() {
  adoptTransform();
  place();
}

Canvas* RectBox::canvas() const {
  Canvas* found = nullptr;
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
  return found;
}

Rect RectBox::canvasRect() const {
  const Rect screen = screenRect();
  const Canvas* root = canvas();
  const float scale = root ? root->scaleFactor() : 1.0f;
  return {screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
}

void RectBox::settle() const {
  // Boxes above may have moved or resized since the last layout: settle the chain, top first.
  std::vector<RectBox*> chain;
  for (RectBox* box = const_cast<RectBox*>(this); box; box = parentBox(*box)) chain.push_back(box);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* c = (*it)->gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) c->layoutRoot();
    (*it)->layout();
  }
}

void RectBox::laidOutCorners(Vector2 (&corners)[4]) const {
  const Rect r = rect();
  const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()},
                            {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i)
    corners[i] = xy(transform().transformPoint({local[i].x, local[i].y, 0}));
}

void RectBox::screenCorners(Vector2 (&corners)[4]) const {
  settle();
  laidOutCorners(corners);
}

Rect RectBox::screenRect() const {
  Vector2 c[4];
  screenCorners(c);
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& p : c) {
    lo = Vector2::min(lo, p);
    hi = Vector2::max(hi, p);
  }
  return Rect::minMax(lo.x, lo.y, hi.x, hi.y);
}

bool RectBox::containsScreenPoint(Vector2 point) const {
  settle();
  return containsLaidOutPoint(point);
}

bool RectBox::containsLaidOutPoint(Vector2 point) const {
  // A box squashed flat (a button popped in from scale 0) covers no point.
  const Vector3 scale = transform().lossyScale();
  if (std::abs(scale.x) < kFlatScale || std::abs(scale.y) < kFlatScale) return false;
  const Vector3 local = transform().inverseTransformPoint({point.x, point.y, 0});
  return rect().contains(xy(local));
}

}  // namespace th
