#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace th {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ShapeData;
struct ColliderRuntime;
/// Deletes shape data where its type is known, so a collider outside this folder can hand one on.
struct ShapeDataDeleter {
  ShapeDataDeleter() = default;
  ShapeDataDeleter(std::default_delete<ShapeData>) {}
  void operator()(ShapeData* data) const;
};
using ShapeDataPtr = std::unique_ptr<ShapeData, ShapeDataDeleter>;
}  // namespace detail

/// A collision shape on a scene object. Without a Rigidbody above it the collider is static and
/// follows its object when moved; under a body it becomes part of that body. A trigger reports
/// overlaps and pushes nothing. Edit shape fields on a live collider, then call refresh().
class Collider : public Component {
public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;

  /// Reports enter and exit instead of colliding.
  bool isTrigger = false;
  /// Offset of the shape in the object's local space, metres.
  Vector3 center;

  /// The body this collider belongs to, or null when static.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape (empty at the object's position before the first step).
  Bounds bounds() const;
  /// Rebuilds the shape after its size fields changed.
  void refresh();
  /// Registration order in the physics world (stable, used to order events).
  uint64_t serial() const;

  void onEnable() override;
  void onDisable() override;

  /// The shape in the object's frame, scaled by `scale`; `dynamic`: part of a moving body.
  virtual detail::ShapeDataPtr makeShape(Vector3 scale, bool dynamic) const = 0;
  /// Volume for the automatic centre of mass, cubic metres.
  virtual float volume(Vector3 scale) const = 0;

  /// Internal state kept by the physics world (null while not registered).
  detail::ColliderRuntime* physicsRuntime() const { return runtime_.get(); }

private:
  friend class PhysicsWorld;
  std::unique_ptr<detail::ColliderRuntime> runtime_;
};

/// A box of `size` (metres) centred on `center`.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
  Vector3 size = Vector3::one();
  detail::ShapeDataPtr makeShape(Vector3 scale, bool dynamic) const override;
  float volume(Vector3 scale) const override;
};

/// A Bullet sphere of exactly `radius` metres, for colliders outside this folder that build their
/// own shape (the wheel's ground sensor) without reaching into Bullet.
detail::ShapeDataPtr makeSphereShape(float radius);

/// A sphere of `radius` metres (scaled by the largest scale axis).
class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
  float radius = 0.5f;
  detail::ShapeDataPtr makeShape(Vector3 scale, bool dynamic) const override;
  float volume(Vector3 scale) const override;
};

/// A capsule of `radius` and total `height` (metres) along local axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  detail::ShapeDataPtr makeShape(Vector3 scale, bool dynamic) const override;
  float volume(Vector3 scale) const override;
};

/// A triangle mesh in local space. On a moving body its convex hull is used instead.
class MeshCollider : public Behaviour<MeshCollider, Collider> {
public:
  std::vector<Vector3> vertices;
  /// Three indices per triangle.
  std::vector<uint32_t> triangles;
  detail::ShapeDataPtr makeShape(Vector3 scale, bool dynamic) const override;
  float volume(Vector3 scale) const override;
};

/// A height field: a grid of `resolution` x `resolution` heights (metres, row by row along +x,
/// rows along +z) covering `size.x` by `size.z` metres from the object's origin. Static only.
class TerrainCollider : public Behaviour<TerrainCollider, Collider> {
public:
  int resolution = 0;
  Vector3 size{100, 0, 100};
  std::vector<float> heights;

  /// Height of the collision surface at world x, z, metres; 0 outside the grid.
  float sampleHeight(float worldX, float worldZ) const;
  detail::ShapeDataPtr makeShape(Vector3 scale, bool dynamic) const override;
  float volume(Vector3 scale) const override;
};

}  // namespace th
