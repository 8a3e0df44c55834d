#pragma once
#include <algorithm>

#include "engine/math/Vector2.h"

namespace th {

/// An axis-aligned 2D rectangle: corner (x, y) and size; y grows upwards in UI space.
/// A negative size is allowed: the min/max accessors order the edges.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  /// Rectangle spanning the corners (xMin, yMin) and (xMax, yMax).
  static constexpr Rect minMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return std::min(x, x + width); }
  constexpr float xMax() const { return std::max(x, x + width); }
  constexpr float yMin() const { return std::min(y, y + height); }
  constexpr float yMax() const { return std::max(y, y + height); }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True for points inside, min edges included and max edges excluded, so tiled rects
  /// never both claim a point.
  constexpr bool contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  /// True when the two share some area (touching edges do not count).
  constexpr bool overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace th
