/*
 * Turns collider components into Bullet shapes and keeps each one registered with the world's
 * PhysicsWorld while it is enabled. Enabling adds the collider and disabling or destroying it
 * removes it; the registration lives in runtime_, and code that reads it copes with null. The
 * makeShape overrides take the scale and bake it into the Bullet geometry, returning a ShapeData
 * that owns the shape and whatever memory the shape points into. The volume overrides take the
 * same scale, and sampleHeight reads the terrain grid directly without asking Bullet.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace th {

using detail::fromBt;
using detail::ShapeData;
using detail::ShapeDataPtr;
using detail::toBt;

namespace {

float largestAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
// Negative scale means mirroring, which must not give a shape negative extents: (-1, 2, 1) becomes
// (1, 2, 1).
Vector3 absolute(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
constexpr float kMinimumSize = 1e-4f;

}  // namespace

Collider::Collider() = default;
// runtime_ is deliberately not copied: the copy starts unregistered and gets its own entry when it
// is enabled.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}
Collider::~Collider() {
  if (runtime_ && runtime_->world) runtime_->world->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return runtime_ ? runtime_->body : nullptr; }

// Before the collider is placed, this gives a zero-size box at the transform's position.
Bounds Collider::bounds() const {
  if (!runtime_ || !runtime_->placed) return Bounds{transform().position(), Vector3::zero()};
  // A solid part of a body has no Bullet object of its own: its box follows the body's.
  const Rigidbody* body = runtime_->body;
  const detail::BodyRuntime* owner = body ? body->physicsRuntime() : nullptr;
  const int child = runtime_->childIndex;
  // The child index is checked against the compound's current count, because getChildShape does no
  // range check of its own in release builds.
  if (!runtime_->object && owner && owner->body && owner->compound && child >= 0 &&
      child < owner->compound->getNumChildShapes()) {
    btVector3 lo, hi;
    owner->compound->getChildShape(child)->getAabb(
        owner->body->getWorldTransform() * owner->compound->getChildTransform(child), lo, hi);
    return Bounds::fromMinMax(fromBt(lo), fromBt(hi));
  }
  return runtime_->bounds;
}

// Marks the shape stale and the world dirty; nothing is rebuilt in this call.
void Collider::refresh() {
  if (!runtime_) return;
  runtime_->shapeDirty = true;
  runtime_->world->markDirty();
}

// Zero stands for a collider that is not registered.
uint64_t Collider::serial() const { return runtime_ ? runtime_->serial : 0; }

// A world without a PhysicsWorld leaves the collider unregistered, with runtime_ null.
void Collider::onEnable() {
  if (auto* physics = world().findSystem<PhysicsWorld>()) physics->add(*this);
}

void Collider::onDisable() {
  if (runtime_ && runtime_->world) runtime_->world->remove(*this);
}

ShapeDataPtr BoxCollider::makeShape(Vector3 scale, bool) const {
  auto data = std::make_unique<ShapeData>();
  // Bullet takes half extents: size (2, 1, 4) at scale (-1, 2, 1) gives (1, 1, 2). A flat side is
  // raised to kMinimumSize so the box never degenerates.
  Vector3 half = Vector3::max(Vector3::scale(size, absolute(scale)) * 0.5f, Vector3::one() * kMinimumSize);
  data->shape = std::make_unique<btBoxShape>(toBt(half));
  return data;
}
float BoxCollider::volume(Vector3 scale) const {
  Vector3 s = Vector3::scale(size, absolute(scale));
  return s.x * s.y * s.z;
}

// Defined where ShapeData is complete, so a ShapeDataPtr can be destroyed by code that sees only
// its declaration.
void detail::ShapeDataDeleter::operator()(ShapeData* data) const { delete data; }

ShapeDataPtr makeSphereShape(float radius) {
  auto data = std::make_unique<ShapeData>();
  data->shape = std::make_unique<btSphereShape>(radius);
  return data;
}

// A sphere cannot stretch, so the largest axis sets its size: radius 0.5 at scale (1, 3, 2)
// becomes 1.5.
ShapeDataPtr SphereCollider::makeShape(Vector3 scale, bool) const {
  return makeSphereShape(std::max(radius * largestAxis(scale), kMinimumSize));
}
float SphereCollider::volume(Vector3 scale) const {
  float r = radius * largestAxis(scale);
  return 4.0f / 3.0f * mathf::PI * r * r * r;
}

ShapeDataPtr CapsuleCollider::makeShape(Vector3 scale, bool) const {
  auto data = std::make_unique<ShapeData>();
  Vector3 s = absolute(scale);
  // Direction 0 is x, 2 is z and any other value is y. Height follows the scale along that axis,
  // radius the larger of the other two.
  float along = direction == 0 ? s.x : direction == 2 ? s.z : s.y;
  float across = direction == 0 ? std::max(s.y, s.z) : direction == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
  float r = std::max(radius * across, kMinimumSize);
  // Bullet's capsule height leaves out the two round caps. Height 2 with radius 0.5 leaves a
  // cylinder of 1; height 0.8 would leave -0.2, so it is held at 0 and the capsule becomes a
  // sphere.
  float cylinder = std::max(height * along - 2 * r, 0.0f);
  if (direction == 0)
    data->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (direction == 2)
    data->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  else
    data->shape = std::make_unique<btCapsuleShape>(r, cylinder);
  return data;
}
float CapsuleCollider::volume(Vector3 scale) const {
  Vector3 s = absolute(scale);
  float r = radius * largestAxis(s);
  float cylinder = std::max(height * largestAxis(s) - 2 * r, 0.0f);
  return mathf::PI * r * r * (cylinder + 4.0f / 3.0f * r);
}

// Dynamic use gets the convex hull of the vertices, since Bullet's triangle mesh shape is meant
// for static geometry; otherwise the exact triangles are used.
ShapeDataPtr MeshCollider::makeShape(Vector3 scale, bool dynamic) const {
  auto data = std::make_unique<ShapeData>();
  if (dynamic) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false postpones the bounding box update, which recalcLocalAabb then does once for
    // all points; without that call the hull would keep stale bounds.
    for (Vector3 v : vertices) hull->addPoint(toBt(Vector3::scale(v, scale)), false);
    hull->recalcLocalAabb();
    data->shape = std::move(hull);
    return data;
  }
  // The shape made below only points at this mesh, so ShapeData has to own both.
  data->mesh = std::make_unique<btTriangleMesh>();
  // Indices left over after the last full triple are ignored: 7 indices give 2 triangles.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() ||
        triangles[i + 2] >= vertices.size()) {
      world().log().error("MeshCollider on '" + name() + "': triangle index out of range, triangle skipped");
      continue;
    }
    data->mesh->addTriangle(toBt(Vector3::scale(vertices[triangles[i]], scale)),
                            toBt(Vector3::scale(vertices[triangles[i + 1]], scale)),
                            toBt(Vector3::scale(vertices[triangles[i + 2]], scale)));
  }
  if (data->mesh->getNumTriangles() == 0) {
    world().log().error("MeshCollider on '" + name() + "' has no triangles; it collides with nothing");
    data->mesh.reset();
    data->shape = std::make_unique<btEmptyShape>();
    return data;
  }
  data->shape = std::make_unique<btBvhTriangleMeshShape>(data->mesh.get(), true);
  return data;
}
float MeshCollider::volume(Vector3 scale) const {
  if (vertices.empty()) return 0;
  Bounds b{vertices.front(), Vector3::zero()};
  for (Vector3 v : vertices) b.encapsulate(Vector3::scale(v, scale));
  Vector3 s = b.size();
  return s.x * s.y * s.z;
}

// Gives 0 when the grid is malformed or the point lies outside it, so a result of 0 is not proof
// of ground at that height.
float TerrainCollider::sampleHeight(float worldX, float worldZ) const {
  if (resolution < 2 || heights.size() != static_cast<size_t>(resolution) * resolution) return 0;
  Vector3 local = transform().inverseTransformPoint({worldX, 0, worldZ});
  // Converts local metres to grid units: with size.x 100 and resolution 11, local x 25 gives fx
  // 2.5, halfway through cell 2.
  float fx = local.x / size.x * static_cast<float>(resolution - 1);
  float fz = local.z / size.z * static_cast<float>(resolution - 1);
  if (fx < 0 || fz < 0 || fx > resolution - 1 || fz > resolution - 1) return 0;
  // On the far edge fx equals resolution - 1; clamping the cell to resolution - 2 makes tx 1 and
  // keeps x0 + 1 inside the grid.
  int x0 = std::min(static_cast<int>(fx), resolution - 2), z0 = std::min(static_cast<int>(fz), resolution - 2);
  float tx = fx - x0, tz = fz - z0;
  // Heights are stored row by row along x. With corners 0 at (x0, z0), 2 at x0 + 1 and 4 at z0 +
  // 1, tx 0.25 and tz 0.5 give 0 + 0.5 + 2 = 2.5.
  auto h = [&](int x, int z) { return heights[static_cast<size_t>(z) * resolution + x]; };
  // Each cell is two triangles split from (x+1, z) to (x, z+1), as the collision surface is.
  float surface = tx + tz <= 1 ? h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx + (h(x0, z0 + 1) - h(x0, z0)) * tz
                             : h(x0 + 1, z0 + 1) + (h(x0, z0 + 1) - h(x0 + 1, z0 + 1)) * (1 - tx) +
                                   (h(x0 + 1, z0) - h(x0 + 1, z0 + 1)) * (1 - tz);
  return transform().position().y + surface;
}

ShapeDataPtr TerrainCollider::makeShape(Vector3 scale, bool) const {
  auto data = std::make_unique<ShapeData>();
  if (resolution < 2 || heights.size() != static_cast<size_t>(resolution) * resolution || size.x <= 0 ||
      size.z <= 0) {
    world().log().error("TerrainCollider on '" + name() + "': needs resolution >= 2, resolution^2 heights and a "
                        "positive size; it collides with nothing");
    data->shape = std::make_unique<btEmptyShape>();
    return data;
  }
  // Bullet keeps a pointer to the heights instead of copying them, so the shape reads this private
  // copy, which lives as long as the ShapeData.
  data->heights = heights;
  auto [lo, hi] = std::minmax_element(data->heights.begin(), data->heights.end());
  // The range also fixes the vertical centre used in the offset: heights from -2 to 6 put it at 2
  // before scaling.
  float minH = *lo, maxH = *hi;
  // The 1 makes y the up axis. The final false selects the cell diagonal, which sampleHeight must
  // match.
  auto field = std::make_unique<btHeightfieldTerrainShape>(resolution, resolution, data->heights.data(), minH, maxH,
                                                            1, false);
  // Bullet's grid has a spacing of 1, so scaling stretches it to the wanted size: 50 metres at
  // resolution 11 makes cells of 5.
  Vector3 cell{size.x / static_cast<float>(resolution - 1), 1, size.z / static_cast<float>(resolution - 1)};
  field->setLocalScaling(toBt(Vector3::scale(cell, absolute(scale))));
  // Bullet centres the grid on its box; our origin is the grid's first corner at height 0.
  data->offset = Vector3::scale({size.x * 0.5f, (minH + maxH) * 0.5f, size.z * 0.5f}, absolute(scale));
  data->shape = std::move(field);
  return data;
}
float TerrainCollider::volume(Vector3) const { return 0; }

}  // namespace th
