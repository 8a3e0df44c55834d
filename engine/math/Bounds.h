#pragma once
#include "engine/math/Vector3.h"

namespace th {

/// An axis-aligned box: centre and half-size (extents), metres.
struct Bounds {
  Vector3 center, extents;

  /// The box spanning min to max.
  static Bounds fromMinMax(Vector3 min, Vector3 max);

  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  /// Full size (twice the extents).
  constexpr Vector3 size() const { return extents * 2.0f; }
  /// Grows the box to include p.
  void encapsulate(Vector3 p);
  /// Grows the box to include other.
  void encapsulate(const Bounds& other);
  /// True for points inside or on the surface.
  bool contains(Vector3 p) const;
  /// True when the boxes overlap or touch.
  bool intersects(const Bounds& other) const;
  /// The point of the box nearest to p (p itself when inside).
  Vector3 closestPoint(Vector3 p) const;
  /// Squared distance from p to the box; 0 inside (metres squared).
  float sqrDistance(Vector3 p) const;

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace th
