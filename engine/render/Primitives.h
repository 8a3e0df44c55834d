#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace th {

/// Where a part sits in the mesh being built: metres, a rotation, a scale per axis.
struct PartPose {
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();
};

/// Builds one low-poly mesh from posed, tinted parts (the built-in shapes or any mesh). The
/// result is faceted: every triangle has its own vertices and face normal, the look of our art,
/// and part colours become vertex colours so one material draws the whole mesh.
class MeshBuilder {
public:
  /// Appends `part` at `pose`, tinted by `color`.
  MeshBuilder& add(const Mesh& part, const PartPose& pose, Color color = Color::white());
  /// A box `size` metres across centred on the pose.
  MeshBuilder& box(Vector3 size, const PartPose& pose, Color color = Color::white());
  /// A cylinder along the pose's Y axis: radius and height in metres.
  MeshBuilder& cylinder(float radius, float height, int sides, const PartPose& pose, Color color = Color::white());
  /// A cone along the pose's Y axis, base at -height/2, tip at +height/2.
  MeshBuilder& cone(float radius, float height, int sides, const PartPose& pose, Color color = Color::white());
  /// A sphere of `radius` metres.
  MeshBuilder& sphere(float radius, int rings, int sectors, const PartPose& pose, Color color = Color::white());

  /// Triangles added so far.
  size_t triangleCount() const { return positions_.size() / 3; }
  /// The mesh of everything added, with bounds and normals.
  MeshPtr build(std::string name) const;

private:
  std::vector<Vector3> positions_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
};

/// Moves each distinct vertex position by a repeatable random offset of up to `amount` metres,
/// keeping shared corners together (rocks that are not perfect spheres), then refaces the normals.
void jitterMesh(Mesh& mesh, float amount, uint32_t seed);

}  // namespace th
