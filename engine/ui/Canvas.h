#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScreenInfo.h"

namespace th {

/// The root of a screen overlay of UI boxes. Canvases draw in sorting order (higher on top) and
/// pointers reach them in the reverse order. A root canvas places its object so that world
/// space is screen pixels, scaled by its CanvasScaler. A nested canvas belongs to its parent's
/// layout and draws with it, unless it overrides the sorting.
class Canvas : public Behaviour<Canvas> {
public:
  /// The publisher's canvas sits here, above everything the game draws.
  static constexpr int kTopSortingOrder = 32767;

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  /// A nested canvas with its own sorting order draws and hit-tests apart from its parent.
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool value) { overrideSorting_ = value; }

  /// True for a canvas with no canvas above it.
  bool isRootCanvas() const;
  /// True for a canvas that draws as its own group: a root one, or one that overrides sorting.
  bool drawsOwnGroup() const { return isRootCanvas() || overrideSorting_; }
  /// Screen pixels per canvas unit, from the root canvas's scaler (1 without one).
  float scaleFactor() const;
  /// The screen as the world's event system reports it (defaults without one).
  ScreenInfo screen() const;
  /// Places the root object for the current screen, then lays out every active box beneath.
  void layout();
  /// Places a root canvas's object for the current screen: world space becomes screen pixels.
  void layoutRoot();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

/// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public Behaviour<CanvasScaler> {
public:
  /// Expand: the whole reference layout always fits, the screen's extra width or height is added.
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

  ScaleMode mode = ScaleMode::ConstantPixelSize;
  /// ConstantPixelSize: pixels per canvas unit.
  float constantScaleFactor = 1;
  /// ScaleWithScreenSize: the layout's design size in canvas units.
  Vector2 referenceResolution{800, 600};
  /// ScaleWithScreenSize: 0 follows the screen's width, 1 its height, between blends them.
  float matchWidthOrHeight = 0;

  /// Sets ScaleWithScreenSize with this reference and match.
  void scaleWithScreenSize(Vector2 reference, float match);
  /// Sets Expand with this reference.
  void expandFrom(Vector2 reference);
  /// Pixels per canvas unit for a screen of `pixels`.
  float scaleFactorFor(Vector2 pixels) const;
};

/// Keeps its box's anchors on the screen's safe area (the box should span its anchors).
class SafeAreaBox : public Behaviour<SafeAreaBox> {
public:
  /// Sets the anchors from the canvas's screen; the canvas's layout calls this.
  void apply();
};

}  // namespace th
