#pragma once
#include <vector>

namespace th {
class Canvas;
class Graphic;
class World;
}  // namespace th

namespace th::detail {

/// Active, enabled canvases that draw as their own group, lowest sorting order first
/// (creation order among equals).
std::vector<Canvas*> drawingCanvases(World& world);
/// The canvas's active, enabled graphics in draw order, leaving out nested canvases that draw
/// as their own group.
std::vector<Graphic*> canvasGraphics(Canvas& canvas);

}  // namespace th::detail
