#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace th {

class Canvas;
class Graphic;
class Image;
class RawImage;
class Text;
class World;

/// One visible widget as the renderer draws it. The pointers stay valid until objects change.
struct UiDrawItem {
  const Graphic* graphic = nullptr;
  /// Exactly one of these is set.
  const Image* image = nullptr;
  const RawImage* rawImage = nullptr;
  const Text* text = nullptr;
  /// Screen pixels: lower-left, upper-left, upper-right, lower-right (rotation included).
  Vector2 corners[4];
  /// Axis-aligned bounds of the corners, pixels.
  Rect screenRect;
  /// The graphic's colour with the transparency groups' alpha multiplied in.
  Color color;
};

/// One canvas's widgets in draw order (hierarchy order, depth first).
struct UiCanvasDraw {
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  /// Screen pixels per canvas unit (font sizes are canvas units).
  float scaleFactor = 1;
  std::vector<UiDrawItem> items;
};

/// Lays out the canvases and lists the visible widgets, canvases from the lowest sorting order
/// (drawn first) to the highest. Fully transparent widgets are left out.
std::vector<UiCanvasDraw> collectUiDraws(World& world);

}  // namespace th
