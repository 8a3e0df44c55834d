#pragma once
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/System.h"

namespace th {
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class World;
}  // namespace th

namespace th::detail {

/// Per-world index of the UI pieces the draw and hit walks look for. The components keep it
/// from their lifecycle calls, so a walk needs no world-wide search and no cast per component.
class UiRegistry final : public System {
public:
  /// The world's registry, added on first use.
  static UiRegistry& of(World& world);
  /// The world's registry, or null before any UI component woke.
  static const UiRegistry* find(const World& world);

  /// A canvas woke (Canvas::awake) or is destroyed: it is found on its object until then.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  /// A canvas became active and enabled, or stopped being so: it draws and takes pointers while listed.
  void enableCanvas(Canvas& canvas);
  void disableCanvas(Canvas& canvas);
  /// A graphic became active and enabled, or stopped being so.
  void enableGraphic(Graphic& graphic);
  void disableGraphic(Graphic& graphic);
  /// A transparency group became active and enabled, or stopped being so.
  void enableGroup(CanvasGroup& group);
  void disableGroup(CanvasGroup& group);

  /// Active, enabled canvases in the order they were enabled.
  const std::vector<Canvas*>& enabledCanvases() const { return enabledCanvases_; }
  /// The first awake canvas on `object` (enabled or not), or null.
  Canvas* canvasOn(const GameObject& object) const;
  /// True for a graphic that is active and enabled.
  bool isEnabledGraphic(const Component& component) const { return enabledGraphics_.contains(&component); }
  /// True when `object` holds at least one active, enabled transparency group.
  bool hasEnabledGroup(const GameObject& object) const { return groupsOn_.contains(&object); }

private:
  std::vector<Canvas*> enabledCanvases_;
  std::unordered_map<const GameObject*, std::vector<Canvas*>> canvasesOn_;
  std::unordered_set<const Component*> enabledGraphics_;
  std::unordered_map<const GameObject*, int> groupsOn_;
};

}  // namespace th::detail
