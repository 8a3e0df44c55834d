#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Graphic.h"

namespace th {

class Log;
class OverlayPainter;
class World;

/// The part of a unit square (u, v in 0..1, v up) a filled image shows, as triangles (three
/// points each): a bar cut from one edge, or a pie swept from an edge or corner. amount: 0..1.
std::vector<Vector2> fillTriangles(Image::FillMethod method, int origin, bool clockwise, float amount);

/// Breaks UTF-8 text into lines: at newlines and, when maxWidth > 0, before the word (or, for
/// text without spaces such as Chinese, the character) that would run past maxWidth pixels.
/// `measure` gives a piece's width in pixels.
std::vector<std::string> wrapText(std::string_view utf8, float maxWidth,
                                  const std::function<float(std::string_view)>& measure);

/// Draws the world's UI canvases through an overlay painter: lowest sorting order first,
/// widgets in hierarchy order, images by sprite name (filled ones part way), raw images by
/// texture name and uv rect, texts laid out in their boxes, all with the transparency groups'
/// alpha. Canvas pixels are mapped onto the painter's pixels when the two sizes differ.
class UiPainter {
public:
  /// Sprites come from the world's TextureLibrary; a world without one uses the default folder.
  explicit UiPainter(Log& log);

  void draw(World& world, OverlayPainter& painter);

private:
  TextureLibrary fallback_;
};

}  // namespace th
