/*
 * Keeps lookup tables of canvases, enabled graphics and enabled transparency groups, filled and
 * emptied by paired calls. The entries are plain pointers that own nothing, so each must be taken
 * out before its object is destroyed.
 */
#include "engine/ui/detail/UiRegistry.h"

#include <algorithm>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace th::detail {

UiRegistry& UiRegistry::of(World& world) { return singletonSystem<UiRegistry>(world); }

const UiRegistry* UiRegistry::find(const World& world) { return world.findSystem<UiRegistry>(); }

void UiRegistry::addCanvas(Canvas& canvas) { canvasesOn_[&canvas.gameObject()].push_back(&canvas); }

void UiRegistry::removeCanvas(Canvas& canvas) {
  auto it = canvasesOn_.find(&canvas.gameObject());
  if (it == canvasesOn_.end()) return;
  std::erase(it->second, &canvas);
  // Empty lists are erased so that canvasOn can take front() without a check.
  if (it->second.empty()) canvasesOn_.erase(it);
}

void UiRegistry::enableCanvas(Canvas& canvas) {
  // A repeated enable keeps the canvas's first place and adds no second entry.
  if (std::find(enabledCanvases_.begin(), enabledCanvases_.end(), &canvas) == enabledCanvases_.end())
    enabledCanvases_.push_back(&canvas);
}

void UiRegistry::disableCanvas(Canvas& canvas) { std::erase(enabledCanvases_, &canvas); }

void UiRegistry::enableGraphic(Graphic& graphic) { enabledGraphics_.insert(&graphic); }

void UiRegistry::disableGraphic(Graphic& graphic) { enabledGraphics_.erase(&graphic); }

// Counted because one object may hold several groups: with two on, disabling one leaves 1 and
// hasEnabledGroup stays true.
void UiRegistry::enableGroup(CanvasGroup& group) { ++groupsOn_[&group.gameObject()]; }

void UiRegistry::disableGroup(CanvasGroup& group) {
  auto it = groupsOn_.find(&group.gameObject());
  if (it != groupsOn_.end() && --it->second <= 0) groupsOn_.erase(it);
}

Canvas* UiRegistry::canvasOn(const GameObject& object) const {
  auto it = canvasesOn_.find(&object);
  return it == canvasesOn_.end() ? nullptr : it->second.front();
}

}  // namespace th::detail
