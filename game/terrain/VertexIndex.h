#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace game {

/// A grid over the local x and z of a surface's vertices. Mud presses move vertices only along
/// local y, so the grid stays valid for the surface's whole life, and transforms may change freely.
class VertexIndex {
public:
  /// Indexes `local` (metres, object space); aim for a few vertices per cell.
  void build(std::span<const th::Vector3> local);
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }

  /// The vertex whose world position (`toWorld` of its local one) is nearest `worldPoint` by
  /// squared distance, the lowest index among equals, exactly as a full scan finds it; -1 when empty.
  int nearest(std::span<const th::Vector3> local, const th::Matrix4& toWorld, th::Vector3 worldPoint) const;
  /// Indices, ascending, of every vertex whose local x and z lie within `halfSize` metres of
  /// `localCentre`'s on both axes (a square; callers apply their own exact test).
  void gatherSquare(th::Vector3 localCentre, float halfSize, std::vector<int>& out) const;

private:
  int cellX(float x) const;
  int cellZ(float z) const;

  size_t count_ = 0;
  float minX_ = 0, minZ_ = 0, cell_ = 1;
  int nx_ = 0, nz_ = 0;
  /// Vertices of cell (x, z) are items_[cellStart_[z * nx_ + x] .. cellStart_[... + 1]), ascending.
  std::vector<uint32_t> cellStart_;
  std::vector<uint32_t> items_;
};

/// The plain scan over every vertex: nearest by squared world distance, the first of equals.
int nearestVertexScan(std::span<const th::Vector3> local, const th::Matrix4& toWorld, th::Vector3 worldPoint);

}  // namespace game
