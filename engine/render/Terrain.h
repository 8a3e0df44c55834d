#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace th {

/// A square height field starting at its object's position and spreading along +X and +Z.
/// Vertex colours carry a tint (rgb) and the dirt weight of the track (alpha) for the shader.
class Terrain : public Behaviour<Terrain, Renderer> {
public:
  /// resolution: samples per side (>= 2); size: metres per side; heights: row-major along +Z
  /// rows of +X samples, metres. A wrong count is a logged error and a flat field.
  void setHeights(int resolution, float size, std::vector<float> heights);
  /// Sets the colours per sample (same layout as heights).
  void setColors(std::vector<Color> colors);
  int resolution() const { return resolution_; }
  float size() const { return size_; }
  /// Height in metres at a world (x, z), bilinear; outside the field the edge is held.
  float sampleHeight(Vector3 world) const;
  /// Unit normal at a world (x, z).
  Vector3 sampleNormal(Vector3 world) const;

  /// The mesh of the field (rebuilt when heights or colours change).
  const Mesh& terrainMesh();
  /// Cells along a chunk's side.
  static constexpr int kChunkCells = 16;
  /// The field's mesh cut into square chunks of kChunkCells (fewer at the far edges), same
  /// vertices in the object's space, so a camera draws only the ones it sees; rebuilt with the mesh.
  const std::vector<MeshPtr>& chunks();
  Bounds worldBounds() const override;

private:
  float heightAtSample(int x, int z) const;
  void buildChunks();
  int resolution_ = 0;
  float size_ = 0;
  std::vector<float> heights_;
  std::vector<Color> colors_;
  MeshPtr mesh_;
  std::vector<MeshPtr> chunks_;
  bool dirty_ = true;
  float minHeight_ = 0, maxHeight_ = 0;
};

}  // namespace th
