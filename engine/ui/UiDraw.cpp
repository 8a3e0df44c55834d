/*
 * Builds the renderer's list of visible widgets, canvas by canvas. Canvases that draw as their own
 * group are sorted and laid out, then each one's hierarchy is walked for enabled graphics, and
 * those with a box and some alpha left become items. The UI registry supplies the canvases and
 * tells which components are graphics; without one the result is empty.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectBox.h"
#include "engine/ui/detail/UiRegistry.h"
#include "engine/ui/detail/UiWalk.h"

namespace th {
namespace detail {
namespace {

void collect(const UiRegistry& registry, GameObject& object, const Canvas& owner, std::vector<Graphic*>& out) {
  // An inactive object ends the walk here, so its children are skipped with it.
  if (!object.alive() || !object.activeInHierarchy()) return;
  // A nested canvas that draws apart, or is switched off, takes its subtree with it.
  if (const auto* c = registry.canvasOn(object); c && c != &owner && (!c->enabled() || c->drawsOwnGroup()))
    return;
  // An object's own graphics are listed before its children's, so the children draw over it. The
  // cast relies on the registry's set being filled only from Graphic references.
  for (const auto& c : object.components())
    if (registry.isEnabledGraphic(*c)) out.push_back(static_cast<Graphic*>(c.get()));
  for (Transform* child : object.transform().children()) collect(registry, child->gameObject(), owner, out);
}

}  // namespace

std::vector<Canvas*> drawingCanvases(World& world) {
  std::vector<Canvas*> canvases;
  const auto* registry = UiRegistry::find(world);
  if (!registry) return canvases;
  for (Canvas* c : registry->enabledCanvases())
    if (c->drawsOwnGroup()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    // Creation order breaks ties, so switching a canvas off and on does not move it among its
    // equals.
    return a->gameObject().creationIndex() < b->gameObject().creationIndex();
  });
  return canvases;
}

std::vector<Graphic*> canvasGraphics(Canvas& canvas) {
  std::vector<Graphic*> graphics;
  if (const auto* registry = UiRegistry::find(canvas.world())) collect(*registry, canvas.gameObject(), canvas, graphics);
  return graphics;
}

}  // namespace detail

std::vector<UiCanvasDraw> collectUiDraws(World& world) {
  std::vector<UiCanvasDraw> draws;
  const auto canvases = detail::drawingCanvases(world);
  // All layouts run before the first item is built, because the corners below are read from
  // laid-out boxes.
  for (Canvas* canvas : canvases) canvas->layout();
  for (Canvas* canvas : canvases) {
    UiCanvasDraw draw;
    draw.canvas = canvas;
    draw.sortingOrder = canvas->sortingOrder();
    draw.scaleFactor = canvas->scaleFactor();
    for (Graphic* g : detail::canvasGraphics(*canvas)) {
      const auto* box = g->gameObject().getComponent<RectBox>();
      if (!box) continue;
      UiDrawItem item;
      item.graphic = g;
      item.image = dynamic_cast<const Image*>(g);
      item.rawImage = dynamic_cast<const RawImage*>(g);
      item.text = dynamic_cast<const Text*>(g);
      item.color = g->color;
      item.color.a *= groupAlpha(g->gameObject());
      // A colour alpha of 0.5 under a group alpha of 0.5 gives 0.25; at zero the widget is dropped
      // before its corners are computed.
      if (item.color.a <= 0) continue;
      box->laidOutCorners(item.corners);
      // Starts from a real corner, as starting from zero would stretch the bounds to the screen
      // origin.
      Vector2 lo = item.corners[0], hi = item.corners[0];
      for (const Vector2& p : item.corners) {
        lo = Vector2::min(lo, p);
        hi = Vector2::max(hi, p);
      }
      item.screenRect = Rect::minMax(lo.x, lo.y, hi.x, hi.y);
      draw.items.push_back(item);
    }
    draws.push_back(std::move(draw));
  }
  return draws;
}

}  // namespace th
