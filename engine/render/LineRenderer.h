#pragma once
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace th {

/// A straight band between two points, such as the winch cable.
class LineRenderer : public Behaviour<LineRenderer, Renderer> {
public:
  /// Only two points are drawn; other indices are ignored with no effect.
  void setPosition(int index, Vector3 point);
  Vector3 position(int index) const;
  int positionCount() const { return kPoints; }
  /// Points are world positions when set (default), else local to the object.
  bool useWorldSpace() const { return worldSpace_; }
  void setUseWorldSpace(bool world) { worldSpace_ = world; }
  /// Metres.
  float width() const { return width_; }
  void setWidth(float metres) { width_ = metres; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  /// The two ends in world space.
  Vector3 worldPosition(int index) const;

  Bounds worldBounds() const override;

private:
  static constexpr int kPoints = 2;
  Vector3 points_[kPoints];
  bool worldSpace_ = true;
  float width_ = 0.05f;
  Color color_ = Color{0.15f, 0.15f, 0.15f, 1};
};

}  // namespace th
