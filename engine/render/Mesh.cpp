/*
 * Holds triangle geometry and generates the built-in shapes. Each array setter takes a new version
 * number, which marks both the GPU copy and the cached closed() answer as out of date. Vertices
 * have to be set before triangles, because indices are checked against the vertices present at
 * that moment; the shape builders follow this order. Cylinder, cone and sphere share one routine
 * that turns a profile round the Y axis.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/render/MeshTopology.h"

namespace th {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Unique across meshes: the GPU keeps copies by address, and a new mesh may take a freed one's.
uint64_t nextVersion() {
  // Counting starts at 1, so version 0 is left to meshes that were never changed; the atomic lets
  // different meshes be edited on different threads without sharing a number.
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

void Mesh::setVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  recalculateBounds();
  version_ = nextVersion();
}
void Mesh::setNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  version_ = nextVersion();
}
void Mesh::setUv(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  version_ = nextVersion();
}
void Mesh::setColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  version_ = nextVersion();
}
void Mesh::setTriangles(std::vector<uint32_t> triangles) {
  // Cuts an incomplete last triangle: 8 indices become 6.
  triangles.resize(triangles.size() - triangles.size() % 3);
  std::vector<uint32_t> kept;
  kept.reserve(triangles.size());
  for (size_t i = 0; i < triangles.size(); i += 3)
    if (triangles[i] < vertices_.size() && triangles[i + 1] < vertices_.size() && triangles[i + 2] < vertices_.size())
      kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
  triangles_ = std::move(kept);
  version_ = nextVersion();
}

void Mesh::recalculateNormals() {
  std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Clockwise seen from the front in our left-handed frame: (b - a) x (c - a) points outwards.
    const Vector3 n = Vector3::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // n is not normalised yet: its length is twice the triangle's area, so larger triangles pull
    // the shared normal harder.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // A vertex used by no triangle, or whose sum cancels out, has no direction to normalise and gets
  // up.
  for (Vector3& n : normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up();
  normals_ = std::move(normals);
  version_ = nextVersion();
}

bool Mesh::closed() const {
  // closedVersion_ starts at ~0, not 0, so even an untouched mesh at version 0 is worked out on
  // the first call.
  if (closedVersion_ != version_) {
    closed_ = enclosesVolume(vertices_, triangles_);
    closedVersion_ = version_;
  }
  return closed_;
}

void Mesh::recalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
    return;
  }
  // Starting from a vertex rather than zero keeps the origin out of the box of a mesh that lies
  // away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = Vector3::min(lo, v);
    hi = Vector3::max(hi, v);
  }
  bounds_ = Bounds::fromMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::cube() {
  auto mesh = std::make_shared<Mesh>("Cube");
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  const Vector3 axes[6] = {Vector3::right(), Vector3::left(), Vector3::up(),
                           Vector3::down(), Vector3::forward(), Vector3::back()};
  for (const Vector3& normal : axes) {
    // The tangent must not be parallel to the normal, or the cross product would vanish; so the
    // top and bottom faces use right and the others up.
    const Vector3 tangent = std::fabs(normal.y) > 0.5f ? Vector3::right() : Vector3::up();
    const Vector3 bitangent = Vector3::cross(normal, tangent);
    const auto base = static_cast<uint32_t>(v.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      v.push_back((normal + tangent * c[0] + bitangent * c[1]) * 0.5f);
      n.push_back(normal);
      uv.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
    }
    // Wind so that (b - a) x (c - a) is the face normal.
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh->setVertices(std::move(v));
  mesh->setNormals(std::move(n));
  mesh->setUv(std::move(uv));
  mesh->setTriangles(std::move(t));
  return mesh;
}

std::shared_ptr<Mesh> Mesh::plane(float size, int cells) {
  auto mesh = std::make_shared<Mesh>("Plane");
  // At least one cell, which also keeps the divisions below from dividing by zero.
  cells = std::max(1, cells);
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  const int row = cells + 1;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(cells);
      const float w = static_cast<float>(z) / static_cast<float>(cells);
      v.push_back({(u - 0.5f) * size, 0, (w - 0.5f) * size});
      uv.push_back({u, w});
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const auto i = static_cast<uint32_t>(z * row + x);
      const auto r = static_cast<uint32_t>(row);
      // For 2 cells row is 3, and the first cell gives 0, 3, 1 and 1, 3, 4: +Z crossed with +X,
      // which faces up.
      t.insert(t.end(), {i, i + r, i + 1, i + 1, i + r, i + r + 1});
    }
  mesh->setVertices(std::move(v));
  mesh->setNormals(std::vector<Vector3>(mesh->vertexCount(), Vector3::up()));
  mesh->setUv(std::move(uv));
  mesh->setTriangles(std::move(t));
  return mesh;
}

namespace {
/// A solid of revolution about Y from rings of (radius, height).
std::shared_ptr<Mesh> lathe(const char* name, const std::vector<Vector2>& profile, int sides) {
  auto mesh = std::make_shared<Mesh>(name);
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  // The last column repeats the first one's positions so that u can reach 1 at the seam instead of
  // running back to 0.
  const auto ringSize = static_cast<uint32_t>(sides + 1);
  for (size_t r = 0; r < profile.size(); ++r)
    for (int s = 0; s <= sides; ++s) {
      const float a = kTwoPi * static_cast<float>(s) / static_cast<float>(sides);
      v.push_back({std::cos(a) * profile[r].x, profile[r].y, std::sin(a) * profile[r].x});
      uv.push_back({static_cast<float>(s) / static_cast<float>(sides),
                    static_cast<float>(r) / static_cast<float>(profile.size() - 1)});
    }
  for (uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
      const uint32_t a = r * ringSize + s, b = a + ringSize;
      // Faces outwards only while the profile runs from bottom to top. Where one of the two rings
      // has radius 0, one triangle of each pair has no area.
      t.insert(t.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  mesh->setVertices(std::move(v));
  mesh->setUv(std::move(uv));
  mesh->setTriangles(std::move(t));
  mesh->recalculateNormals();
  return mesh;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::cylinder(int sides) {
  return lathe("Cylinder", {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, std::max(3, sides));
}

std::shared_ptr<Mesh> Mesh::cone(int sides) {
  return lathe("Cone", {{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, std::max(3, sides));
}

std::shared_ptr<Mesh> Mesh::sphere(int rings, int sectors) {
  // One ring would leave just the two poles, a line without surface. Two give the profile (0,
  // -0.5), (0.5, 0), (0, 0.5).
  rings = std::max(2, rings);
  std::vector<Vector2> profile;
  for (int r = 0; r <= rings; ++r) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
  }
  return lathe("Sphere", profile, std::max(3, sectors));
}

}  // namespace th
