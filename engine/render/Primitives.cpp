/*
 * Merges posed, coloured parts into one faceted mesh. Each shape method scales a unit shape and
 * passes it to add, which gives every triangle it keeps vertices of its own; build numbers them in
 * order and computes one normal per triangle. Jittering moves corners at the same position
 * together, so that the separate triangles do not come apart, and then renews the normals.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Random.h"

namespace th {
namespace {
constexpr int kMinSides = 3;
/// Positions closer than this (metres) are one corner when jittering.
constexpr float kWeld = 1e-4f;

Vector3 place(const PartPose& pose, Vector3 p) { return pose.position + pose.rotation * Vector3::scale(p, pose.scale); }

/// The part's normals around a triangle, posed; inverse scale keeps them true under stretching.
Vector3 outward(const Mesh& part, const PartPose& pose, const uint32_t (&corner)[3]) {
  const auto& n = part.normals();
  Vector3 sum;
  for (uint32_t index : corner)
    if (index < n.size()) sum += n[index];
  // A normal (1, 1, 0) under scale (2, 1, 1) becomes (0.5, 1, 0), still at right angles to the
  // stretched surface. Every scale component must be non-zero.
  const Vector3 inverseScale{1 / pose.scale.x, 1 / pose.scale.y, 1 / pose.scale.z};
  return pose.rotation * Vector3::scale(sum, inverseScale);
}

std::tuple<long, long, long> weldKey(Vector3 p) {
  // Rounds to cells 0.0001 wide: 0.5 and 0.50002 both give 5000.
  return {std::lround(p.x / kWeld), std::lround(p.y / kWeld), std::lround(p.z / kWeld)};
}

/// Face normals for a mesh whose triangles each own their three vertices.
void faceNormals(Mesh& mesh) {
  std::vector<Vector3> normals(mesh.vertexCount(), Vector3::up());
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector3 n = Vector3::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    const Vector3 unit = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up();
    normals[t[i]] = normals[t[i + 1]] = normals[t[i + 2]] = unit;
  }
  mesh.setNormals(std::move(normals));
}
}  // namespace

MeshBuilder& MeshBuilder::add(const Mesh& part, const PartPose& pose, Color color) {
  const auto& v = part.vertices();
  const auto& uv = part.uv();
  const auto& tint = part.colors();
  const auto& t = part.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    uint32_t corner[3] = {t[i], t[i + 1], t[i + 2]};
    Vector3 a = place(pose, v[corner[0]]), b = place(pose, v[corner[1]]), c = place(pose, v[corner[2]]);
    // Its length is twice the triangle's area. The limit below is on the squared length, 1e-16, so
    // it drops a cross product shorter than 1e-8.
    const Vector3 face = Vector3::cross(b - a, c - a);
    // The poles of the built-in shapes hold zero-area triangles: nothing to draw.
    if (face.sqrMagnitude() < kWeld * kWeld * kWeld * kWeld) continue;
    // Shapes do not all wind alike; the part's own normals say which side is out.
    if (Vector3::dot(face, outward(part, pose, corner)) < 0) {
      // A mirroring pose such as scale (-1, 1, 1) also turns the winding round. The indices swap
      // with the positions so that uv and tint stay with their corner.
      std::swap(b, c);
      std::swap(corner[1], corner[2]);
    }
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t index = corner[k];
      positions_.push_back(k == 0 ? a : k == 1 ? b : c);
      uv_.push_back(index < uv.size() ? uv[index] : Vector2::zero());
      colors_.push_back(index < tint.size() ? tint[index] * color : color);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::box(Vector3 size, const PartPose& pose, Color color) {
  PartPose p = pose;
  // The cube is 1 m across, so size acts directly as a scale.
  p.scale = Vector3::scale(pose.scale, size);
  return add(*Mesh::cube(), p, color);
}

MeshBuilder& MeshBuilder::cylinder(float radius, float height, int sides, const PartPose& pose, Color color) {
  PartPose p = pose;
  // The unit cylinder has radius 0.5, so a radius of 0.3 scales x and z by 0.6.
  p.scale = Vector3::scale(pose.scale, {radius * 2, height, radius * 2});
  return add(*Mesh::cylinder(std::max(kMinSides, sides)), p, color);
}

MeshBuilder& MeshBuilder::cone(float radius, float height, int sides, const PartPose& pose, Color color) {
  PartPose p = pose;
  p.scale = Vector3::scale(pose.scale, {radius * 2, height, radius * 2});
  return add(*Mesh::cone(std::max(kMinSides, sides)), p, color);
}

MeshBuilder& MeshBuilder::sphere(float radius, int rings, int sectors, const PartPose& pose, Color color) {
  PartPose p = pose;
  p.scale = pose.scale * (radius * 2);
  return add(*Mesh::sphere(rings, std::max(kMinSides, sectors)), p, color);
}

MeshPtr MeshBuilder::build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  // Has to come before the triangles, whose indices would otherwise all be dropped as out of
  // range.
  mesh->setVertices(positions_);
  mesh->setUv(uv_);
  mesh->setColors(colors_);
  std::vector<uint32_t> triangles(positions_.size());
  for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<uint32_t>(i);
  mesh->setTriangles(std::move(triangles));
  faceNormals(*mesh);
  return mesh;
}

void jitterMesh(Mesh& mesh, float amount, uint32_t seed) {
  Random random(seed);
  std::map<std::tuple<long, long, long>, Vector3> offsets;
  std::vector<Vector3> moved = mesh.vertices();
  for (Vector3& p : moved) {
    // The key is taken before p moves. Only a position met for the first time draws random
    // numbers, so the same mesh and seed give the same result.
    auto [it, fresh] = offsets.try_emplace(weldKey(p));
    if (fresh) it->second = {random.range(-amount, amount), random.range(-amount, amount), random.range(-amount, amount)};
    p += it->second;
  }
  mesh.setVertices(std::move(moved));
  // Moving the corners tilts the faces, so the old normals no longer fit.
  faceNormals(mesh);
}

}  // namespace th
