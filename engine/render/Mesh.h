#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace th {

/// Triangle geometry with editable vertices. Every change bumps version(), so the GPU copy is
/// uploaded again (mud that deforms a track does this every frame).
class Mesh {
public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  /// Metres, in the owning object's local space; keeps normals and uvs when the count matches.
  void setVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& normals() const { return normals_; }
  void setNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& uv() const { return uv_; }
  void setUv(std::vector<Vector2> uv);
  /// Per-vertex tint (empty: white).
  const std::vector<Color>& colors() const { return colors_; }
  void setColors(std::vector<Color> colors);
  /// Three indices per triangle, each below vertexCount(); bad indices are dropped with the triangle.
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  void setTriangles(std::vector<uint32_t> triangles);

  size_t vertexCount() const { return vertices_.size(); }
  /// Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  void recalculateBounds();
  /// Local-space box around the vertices, kept current by every vertex change.
  const Bounds& bounds() const { return bounds_; }
  /// Grows on every change of any array, and differs from every other mesh's (copies keep it).
  uint64_t version() const { return version_; }
  /// True when the triangles enclose a volume (`enclosesVolume`), so the back faces need not be
  /// drawn; worked out on the first call after each change.
  bool closed() const;

  /// Copies of the built-in shapes, centred on the origin, 1 m across unless stated.
  static std::shared_ptr<Mesh> cube();
  /// A flat square on the XZ plane facing up, `size` metres across, cut into cells.
  static std::shared_ptr<Mesh> plane(float size = 1, int cells = 1);
  /// Along Y from -0.5 to 0.5, radius 0.5, `sides` around.
  static std::shared_ptr<Mesh> cylinder(int sides = 12);
  /// Along Y, base radius 0.5 at -0.5, tip at 0.5.
  static std::shared_ptr<Mesh> cone(int sides = 8);
  static std::shared_ptr<Mesh> sphere(int rings = 8, int sectors = 12);

private:
  std::string name_ = "Mesh";
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  uint64_t version_ = 0;
  mutable uint64_t closedVersion_ = ~0ull;
  mutable bool closed_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace th
