/*
 * Keeps a square grid of heights and answers two kinds of question from it: the height or normal
 * at a world position, and the meshes to draw. The setters only store data and raise a dirty flag;
 * the next terrainMesh() or chunks() call rebuilds the whole mesh and then cuts the chunks out of
 * it. Heights must be set before colours, because colours are accepted only when their count
 * matches. World positions are taken relative to the object's position alone, without its rotation
 * or scale.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace th {
namespace {
// Two samples per side make one cell, the least that can be interpolated.
constexpr int kMinResolution = 2;
}

void Terrain::setHeights(int resolution, float size, std::vector<float> heights) {
  if (resolution < kMinResolution || size <= 0 ||
      heights.size() != static_cast<size_t>(resolution) * static_cast<size_t>(resolution)) {
    log().error("Terrain: " + name() + ": expected " + std::to_string(resolution) + "x" +
                std::to_string(resolution) + " heights, got " + std::to_string(heights.size()) +
                "; using a flat field");
    // Only the bad values are replaced: a valid resolution or size is kept, and the heights all
    // become zero.
    resolution = std::max(resolution, kMinResolution);
    size = size > 0 ? size : 1;
    heights.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution), 0.0f);
  }
  resolution_ = resolution;
  size_ = size;
  heights_ = std::move(heights);
  // At least 2 x 2 heights exist by now, so both iterators point at a value. The range is kept for
  // worldBounds().
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
  // Colours survive a new set of heights of the same count; otherwise they restart as a white tint
  // with no dirt.
  if (colors_.size() != heights_.size()) colors_.assign(heights_.size(), Color{1, 1, 1, 0});
  dirty_ = true;
}

void Terrain::setColors(std::vector<Color> colors) {
  if (colors.size() != heights_.size()) {
    log().error("Terrain: " + name() + ": colour count does not match the heights; ignored");
    return;
  }
  colors_ = std::move(colors);
  dirty_ = true;
}

float Terrain::heightAtSample(int x, int z) const {
  // Indices past the border read the border sample. A field must be set first, since resolution 0
  // would turn the clamp range upside down.
  x = std::clamp(x, 0, resolution_ - 1);
  z = std::clamp(z, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(z * resolution_ + x)];
}

float Terrain::sampleHeight(Vector3 world) const {
  // Before any heights are set, the ground is level with the object.
  if (resolution_ < kMinResolution) return transform().position().y;
  const Vector3 origin = transform().position();
  const float cell = size_ / static_cast<float>(resolution_ - 1);
  // Positions become cell units: with 5 samples over 8 m a cell is 2 m, so 5 m from the origin is
  // 2.5, which is cell 2 and fraction 0.5.
  const float fx = std::clamp((world.x - origin.x) / cell, 0.0f, static_cast<float>(resolution_ - 1));
  const float fz = std::clamp((world.z - origin.z) / cell, 0.0f, static_cast<float>(resolution_ - 1));
  // The far edge belongs to the last cell. With 5 samples, 4.0 becomes cell 3 with fraction 1, so
  // x + 1 stays on the grid.
  const int x = std::min(static_cast<int>(fx), resolution_ - 2);
  const int z = std::min(static_cast<int>(fz), resolution_ - 2);
  const float tx = fx - static_cast<float>(x), tz = fz - static_cast<float>(z);
  // Blends along X on the two rows around the point, then between those rows along Z.
  const float near = heightAtSample(x, z) + (heightAtSample(x + 1, z) - heightAtSample(x, z)) * tx;
  const float far = heightAtSample(x, z + 1) + (heightAtSample(x + 1, z + 1) - heightAtSample(x, z + 1)) * tx;
  return origin.y + near + (far - near) * tz;
}

Vector3 Terrain::sampleNormal(Vector3 world) const {
  const float step = resolution_ >= kMinResolution ? size_ / static_cast<float>(resolution_ - 1) : 1.0f;
  const float dx = sampleHeight(world + Vector3::right() * step) - sampleHeight(world - Vector3::right() * step);
  const float dz = sampleHeight(world + Vector3::forward() * step) - sampleHeight(world - Vector3::forward() * step);
  // The height differences span two steps, hence 2 * step for the upward part. A slope of 1 along
  // X with a 1 m step gives (-2, 2, 0), or about (-0.71, 0.71, 0) as a unit vector.
  return Vector3{-dx, 2 * step, -dz}.normalized();
}

const Mesh& Terrain::terrainMesh() {
  // Created once and refilled afterwards, so a reference held by a caller shows the new shape
  // after a rebuild.
  if (!mesh_) mesh_ = std::make_shared<Mesh>("Terrain");
  if (!dirty_) return *mesh_;
  dirty_ = false;
  const int n = resolution_;
  const float cell = n > 1 ? size_ / static_cast<float>(n - 1) : 0.0f;
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  v.reserve(heights_.size());
  uv.reserve(heights_.size());
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      v.push_back({static_cast<float>(x) * cell, heightAtSample(x, z), static_cast<float>(z) * cell});
      // uv in metres: the shader tiles its ground textures per metre.
      uv.push_back({static_cast<float>(x) * cell, static_cast<float>(z) * cell});
    }
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const auto i = static_cast<uint32_t>(z * n + x);
      const auto row = static_cast<uint32_t>(n);
      // Each triangle goes first along +Z and then towards +X, so its face normal points up. With
      // 3 samples per side the first cell gives 0, 3, 1 and 1, 3, 4.
      t.insert(t.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  mesh_->setVertices(std::move(v));
  mesh_->setUv(std::move(uv));
  mesh_->setColors(colors_);
  mesh_->setTriangles(std::move(t));
  // Needs the vertices and triangles in place, and must come before buildChunks(), which copies
  // the normals.
  mesh_->recalculateNormals();
  buildChunks();
  return *mesh_;
}

const std::vector<MeshPtr>& Terrain::chunks() {
  terrainMesh();
  return chunks_;
}

void Terrain::buildChunks() {
  const int n = resolution_;
  // Rounds the cell count up to whole chunks: 17 samples are 16 cells and one chunk, 18 samples
  // are 17 cells and two. With no field, -2 / 16 truncates to 0, leaving one empty chunk.
  const int perSide = (n - 2) / kChunkCells + 1;
  // The same mesh objects take the new shape, so the GPU copies are replaced, not piled up.
  chunks_.resize(static_cast<size_t>(perSide * perSide));
  const Mesh& whole = *mesh_;
  for (int cz = 0; cz < perSide; ++cz)
    for (int cx = 0; cx < perSide; ++cx) {
      const int x0 = cx * kChunkCells, z0 = cz * kChunkCells;
      // The end samples are included, so neighbours both hold the border row: one chunk spans
      // samples 0 to 16, the next 16 to 32.
      const int x1 = std::min(x0 + kChunkCells, n - 1), z1 = std::min(z0 + kChunkCells, n - 1);
      const int w = x1 - x0 + 1;
      std::vector<Vector3> v, normals;
      std::vector<Vector2> uv;
      std::vector<Color> colors;
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          const auto i = static_cast<size_t>(z * n + x);
          v.push_back(whole.vertices()[i]);
          // Taken from the whole mesh rather than recomputed, so both sides of a seam are lit
          // alike.
          normals.push_back(whole.normals()[i]);
          uv.push_back(whole.uv()[i]);
          colors.push_back(whole.colors()[i]);
        }
      std::vector<uint32_t> t;
      for (int z = 0; z + z0 < z1; ++z)
        for (int x = 0; x + x0 < x1; ++x) {
          // Indices count within the chunk, so a row is w samples long here, not n.
          const auto i = static_cast<uint32_t>(z * w + x);
          const auto row = static_cast<uint32_t>(w);
          t.insert(t.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
        }
      MeshPtr& chunk = chunks_[static_cast<size_t>(cz * perSide + cx)];
      if (!chunk) chunk = std::make_shared<Mesh>("Terrain chunk");
      chunk->setVertices(std::move(v));
      chunk->setNormals(std::move(normals));
      chunk->setUv(std::move(uv));
      chunk->setColors(std::move(colors));
      chunk->setTriangles(std::move(t));
    }
}

Bounds Terrain::worldBounds() const {
  const Vector3 origin = transform().position();
  // The position is the field's low X and Z corner, not its centre.
  return Bounds::fromMinMax(origin + Vector3{0, minHeight_, 0}, origin + Vector3{size_, maxHeight_, size_});
}

}  // namespace th
