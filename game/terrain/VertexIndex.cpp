/*
 * Finds the nearest surface vertex, and the vertices around a point, without testing the whole
 * mesh. build sorts vertex indices into a flat grid over local x and z; nearest searches it in
 * growing square rings and stops when no unvisited cell can hold a closer vertex, while
 * gatherSquare lists the cells a square touches. The grid stores indices, not positions, so
 * callers pass the current vertices in the same order as at build time. A move along x or z needs
 * a new build.
 */
#include "game/terrain/VertexIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// Vertices per cell the grid aims for: fewer cells to visit against fewer points per cell.
constexpr float kVerticesPerCell = 4.0f;
// Caps the grid's size when a surface is very long and thin.
constexpr int kMaxCellsPerAxis = 4096;
// Stands in for a zero width or depth, which would otherwise make the cell size 0 and break the
// divisions by it.
constexpr float kFlatExtent = 1e-3f;
// Slack on the stopping distance for float rounding in the world positions, relative to their size.
constexpr float kRoundingSlack = 1e-5f;

// Rings do not visit vertices in index order, so ties need the index test to agree with the plain
// scan.
bool closer(float d2, int index, float bestD2, int bestIndex) {
  return d2 < bestD2 || (d2 == bestD2 && index < bestIndex);
}

/// A lower bound of |A v| / |v| for the linear part A of `m`: 1 / Frobenius norm of A's inverse.
float smallestStretch(const th::Matrix4& m) {
  const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  const float g = m.at(2, 0), h = m.at(2, 1), k = m.at(2, 2);
  const float det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
  // A flattened or non-finite matrix has no usable inverse; 0 tells nearest to fall back to the
  // full scan.
  if (!std::isfinite(det) || std::fabs(det) < std::numeric_limits<float>::min()) return 0;
  // The cofactors divided by det are the entries of the inverse; their order does not matter for a
  // sum of squares.
  const float cof[9] = {e * k - f * h, c * h - b * k, b * f - c * e, f * g - d * k, a * k - c * g,
                        c * d - a * f, d * h - e * g, b * g - a * h, a * e - b * d};
  float sum = 0;
  for (float v : cof) sum += v * v;
  const float frobenius = std::sqrt(sum) / std::fabs(det);
  // The inverse stretches no vector by more than its Frobenius norm, so the matrix shrinks none
  // below the reciprocal. A pure rotation gives 1 / sqrt(3), about 0.58, although its true stretch
  // is 1: cautious, but valid as a bound.
  return frobenius > 0 && std::isfinite(frobenius) ? 1.0f / frobenius : 0;
}
}  // namespace

int nearestVertexScan(std::span<const th::Vector3> local, const th::Matrix4& toWorld, th::Vector3 worldPoint) {
  int best = -1;
  float bestD2 = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < local.size(); ++i) {
    const float d2 = (toWorld.multiplyPoint3x4(local[i]) - worldPoint).sqrMagnitude();
    // Strictly less keeps the lowest index among equal distances, and a NaN distance never wins.
    if (d2 < bestD2) {
      bestD2 = d2;
      best = static_cast<int>(i);
    }
  }
  if (best < 0 && !local.empty()) best = 0;  // every distance was NaN: the scan keeps the first
  return best;
}

void VertexIndex::build(std::span<const th::Vector3> local) {
  count_ = local.size();
  cellStart_.clear();
  items_.clear();
  nx_ = nz_ = 0;
  if (local.empty()) return;
  float maxX = local[0].x, maxZ = local[0].z;
  minX_ = local[0].x;
  minZ_ = local[0].z;
  for (const th::Vector3& v : local) {
    minX_ = std::min(minX_, v.x);
    maxX = std::max(maxX, v.x);
    minZ_ = std::min(minZ_, v.z);
    maxZ = std::max(maxZ, v.z);
  }
  const float width = std::max(maxX - minX_, kFlatExtent), depth = std::max(maxZ - minZ_, kFlatExtent);
  // For 10,000 vertices on 100 x 100 m this is sqrt(10000 * 4 / 10000) = 2 m per cell.
  cell_ = std::sqrt(width * depth * kVerticesPerCell / static_cast<float>(count_));
  cell_ = std::max({cell_, width / kMaxCellsPerAxis, depth / kMaxCellsPerAxis});
  // The extra cell takes vertices lying exactly on the far edge: 100 m at 2 m per cell gives 51
  // cells.
  nx_ = std::clamp(static_cast<int>(width / cell_) + 1, 1, kMaxCellsPerAxis);
  nz_ = std::clamp(static_cast<int>(depth / cell_) + 1, 1, kMaxCellsPerAxis);

  // Counting sort by cell keeps each cell's vertices in ascending index order.
  cellStart_.assign(static_cast<size_t>(nx_) * nz_ + 1, 0);
  std::vector<uint32_t> cellOf(count_);
  for (size_t i = 0; i < count_; ++i) {
    cellOf[i] = static_cast<uint32_t>(cellZ(local[i].z) * nx_ + cellX(local[i].x));
    // Counting one slot ahead lets the running sum below yield start offsets: cell counts 2, 0, 3
    // become 0, 2, 2, 5.
    ++cellStart_[cellOf[i] + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  items_.resize(count_);
  // A copy serves as the write positions, because cellStart_ must keep the starts for later
  // look-ups.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < count_; ++i) items_[fill[cellOf[i]]++] = static_cast<uint32_t>(i);
}

int VertexIndex::cellX(float x) const {
  const float f = (x - minX_) / cell_;
  // Written as a negation so that NaN also lands in cell 0, as do points before the grid's edge.
  if (!(f > 0)) return 0;
  return std::min(static_cast<int>(f), nx_ - 1);
}

int VertexIndex::cellZ(float z) const {
  const float f = (z - minZ_) / cell_;
  if (!(f > 0)) return 0;
  return std::min(static_cast<int>(f), nz_ - 1);
}

int VertexIndex::nearest(std::span<const th::Vector3> local, const th::Matrix4& toWorld, th::Vector3 worldPoint) const {
  // A span of another size does not match the stored indices, so the grid cannot be used for it.
  if (count_ == 0 || local.size() != count_) return nearestVertexScan(local, toWorld, worldPoint);
  const float stretch = smallestStretch(toWorld);
  const th::Vector3 q = toWorld.inverse().multiplyPoint3x4(worldPoint);
  if (stretch <= 0 || !std::isfinite(q.x) || !std::isfinite(q.z)) return nearestVertexScan(local, toWorld, worldPoint);
  const float slack = kRoundingSlack * (1.0f + worldPoint.magnitude() + toWorld.position().magnitude() +
                                        cell_ * static_cast<float>(std::max(nx_, nz_)));

  // A point outside the grid starts from the nearest border cell.
  const int qx = cellX(q.x), qz = cellZ(q.z);
  int best = -1;
  float bestD2 = std::numeric_limits<float>::infinity();
  auto visitCell = [&](int x, int z) {
    const size_t c = static_cast<size_t>(z) * nx_ + x;
    for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
      const int i = static_cast<int>(items_[k]);
      const float d2 = (toWorld.multiplyPoint3x4(local[i]) - worldPoint).sqrMagnitude();
      if (closer(d2, i, bestD2, best)) {
        bestD2 = d2;
        best = i;
      }
    }
  };

  // The ring that reaches the farthest grid edge; by then every cell has been visited.
  const int maxRing = std::max({qx, nx_ - 1 - qx, qz, nz_ - 1 - qz});
  for (int r = 0; r <= maxRing; ++r) {
    const int x0 = qx - r, x1 = qx + r, z0 = qz - r, z1 = qz + r;
    // The ring's two full rows, corners included; the columns below leave the corners out. The z1
    // != z0 test keeps ring 0 from visiting its single cell twice.
    for (int x = std::max(x0, 0); x <= std::min(x1, nx_ - 1); ++x) {
      if (z0 >= 0) visitCell(x, z0);
      if (z1 < nz_ && z1 != z0) visitCell(x, z1);
    }
    for (int z = std::max(z0 + 1, 0); z <= std::min(z1 - 1, nz_ - 1); ++z) {
      if (x0 >= 0) visitCell(x0, z);
      if (x1 < nx_ && x1 != x0) visitCell(x1, z);
    }
    if (best < 0 || !std::isfinite(bestD2)) continue;
    // Every vertex not yet seen lies outside the visited square, at least this far away locally.
    float gap = std::numeric_limits<float>::infinity();
    // Sides that have reached the grid's edge are skipped, as no vertices lie beyond them. The gap
    // is negative while the point lies outside the visited square on an open side, which keeps the
    // search going.
    if (x0 > 0) gap = std::min(gap, q.x - (minX_ + static_cast<float>(x0) * cell_));
    if (x1 < nx_ - 1) gap = std::min(gap, minX_ + static_cast<float>(x1 + 1) * cell_ - q.x);
    if (z0 > 0) gap = std::min(gap, q.z - (minZ_ + static_cast<float>(z0) * cell_));
    if (z1 < nz_ - 1) gap = std::min(gap, minZ_ + static_cast<float>(z1 + 1) * cell_ - q.z);
    // stretch turns the local gap into a least world distance. With stretch 0.58 and gap 4 that is
    // 2.32, so a best distance of 2 ends the search. The slack keeps rounding from ending it too
    // early.
    if (gap > 0 && stretch * gap > std::sqrt(bestD2) + slack) break;
  }
  // A NaN point compares with nothing: match the scan, which then keeps the first vertex.
  return best < 0 ? 0 : best;
}

void VertexIndex::gatherSquare(th::Vector3 localCentre, float halfSize, std::vector<int>& out) const {
  out.clear();
  if (count_ == 0) return;
  // Cell limits are clamped to the grid, and whole cells are returned, so the result can include
  // vertices outside the square.
  const int x0 = cellX(localCentre.x - halfSize), x1 = cellX(localCentre.x + halfSize);
  const int z0 = cellZ(localCentre.z - halfSize), z1 = cellZ(localCentre.z + halfSize);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(z) * nx_ + x;
      for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) out.push_back(static_cast<int>(items_[k]));
    }
  // Indices ascend only within a cell, so joining several cells needs a sort.
  std::sort(out.begin(), out.end());
}

}  // namespace game
