/*
 * Sizes and scales the root canvas to the screen, then lays out the boxes below it from parent to
 * child. The root's scaler alone decides the scale, and nested canvases take it over. Canvases
 * report their creation, enabling, disabling and destruction to the world's UiRegistry. Safe area
 * boxes get their anchors during the same walk.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/detail/UiRegistry.h"

namespace th {
namespace {

// An inactive or dead object is skipped with its whole subtree, while an active one without a
// RectBox is still walked through. The safe area is applied before the box's own layout so that
// the new anchors count in this pass.
void layoutBelow(GameObject& object) {
  for (Transform* child : object.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.alive() || !o.activeInHierarchy()) continue;
    if (auto* safe = o.getComponent<SafeAreaBox>()) safe->apply();
    if (auto* box = o.getComponent<RectBox>()) box->layout();
    layoutBelow(o);
  }
}

}  // namespace

// The box is added before the canvas is registered, because layoutRoot has nowhere to put the
// canvas size without one.
void Canvas::awake() {
  if (!gameObject().getComponent<RectBox>()) gameObject().addComponent<RectBox>();
  detail::UiRegistry::of(world()).addCanvas(*this);
}

void Canvas::onEnable() { detail::UiRegistry::of(world()).enableCanvas(*this); }

void Canvas::onDisable() { detail::UiRegistry::of(world()).disableCanvas(*this); }

void Canvas::onDestroy() { detail::UiRegistry::of(world()).removeCanvas(*this); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

ScreenInfo Canvas::screen() const {
  const auto* events = world().findSystem<EventSystem>();
  return events ? events->screen() : ScreenInfo{};
}

// The walk does not stop at the first canvas found, so the outermost one wins and a scaler on a
// nested canvas has no effect.
float Canvas::scaleFactor() const {
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
  const auto* scaler = root->gameObject().getComponent<CanvasScaler>();
  return scaler ? scaler->scaleFactorFor(root->screen().size()) : 1.0f;
}

void Canvas::layoutRoot() {
  if (!isRootCanvas()) return;
  const ScreenInfo s = screen();
  const float scale = scaleFactor();
  const Vector2 size = s.size();
  // Written only when they change, so a transform's version tells the renderer something moved.
  const Vector3 centre{size.x / 2, size.y / 2, 0};
  if (transform().position() != centre) transform().setPosition(centre);
  if (transform().rotation() != Quaternion::identity()) transform().setRotation(Quaternion::identity());
  if (transform().localScale() != Vector3{scale, scale, scale}) transform().setLocalScale({scale, scale, scale});
  if (auto* box = gameObject().getComponent<RectBox>()) {
    box->setAnchors(Vector2::zero(), Vector2::zero());
    box->setPivot({0.5f, 0.5f});
    // Size in canvas units: a 1920x1080 screen at scale 2 gives 960x540, which the transform's
    // scale brings back to full screen. Dividing relies on scaleFactorFor falling back to 1 for
    // unusable settings.
    box->setSizeDelta(size / scale);
  }
}

void Canvas::layout() {
  layoutRoot();
  // layoutBelow handles only descendants, so a nested canvas must lay out its own box first.
  if (!isRootCanvas())
    if (auto* box = gameObject().getComponent<RectBox>()) box->layout();
  layoutBelow(gameObject());
}

void CanvasScaler::scaleWithScreenSize(Vector2 reference, float match) {
  mode = ScaleMode::ScaleWithScreenSize;
  referenceResolution = reference;
  matchWidthOrHeight = match;
}

void CanvasScaler::expandFrom(Vector2 reference) {
  mode = ScaleMode::Expand;
  referenceResolution = reference;
}

float CanvasScaler::scaleFactorFor(Vector2 pixels) const {
  if (mode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0)
    return 1.0f;
  // The smaller ratio keeps the whole reference area visible: 1920x1080 on a 2400x1080 screen
  // gives min(1.25, 1) = 1, and the canvas grows to 2400 units wide.
  if (mode == ScaleMode::Expand) return std::min(pixels.x / referenceResolution.x, pixels.y / referenceResolution.y);
  // Blending in log space keeps a 2x wider and 2x taller screen symmetric around a match of 0.5.
  const float logWidth = std::log2(pixels.x / referenceResolution.x);
  const float logHeight = std::log2(pixels.y / referenceResolution.y);
  // A match of 0 follows the width and 1 the height. With ratios 2 and 0.5 the logs are 1 and -1,
  // so 0.5 gives scale 1, where a plain average would give 1.25.
  return std::exp2(mathf::lerp(logWidth, logHeight, matchWidthOrHeight));
}

void SafeAreaBox::apply() {
  auto* box = gameObject().getComponent<RectBox>();
  const Canvas* canvas = box ? box->canvas() : nullptr;
  if (!canvas) return;
  const ScreenInfo s = canvas->screen();
  if (s.width <= 0 || s.height <= 0) return;
  const Vector2 size = s.size();
  const Rect& safe = s.safeArea;
  // Anchors are fractions of the screen, so the canvas scale does not matter: a safe area from y
  // 100 to 1900 on a 2000 pixel high screen gives 0.05 and 0.95.
  box->setAnchors({safe.xMin() / size.x, safe.yMin() / size.y},
                  {safe.xMax() / size.x, safe.yMax() / size.y});
}

}  // namespace th
