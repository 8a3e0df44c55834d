/*
 * Holds the parts of the renderers that need no graphics device: registration for culling, private
 * copies of shared assets, and world-space boxes. Enabling a renderer puts it in the world's
 * registry, which the render system walks each frame, asking for worldBounds(); disabling takes it
 * out. Materials and meshes stay shared until the non-const accessor is called, and setting a
 * shared one again drops the private copy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/detail/RendererRegistry.h"

namespace th {

// The first call swaps the shared pointer for a copy, or for a new material when there is none;
// later calls return that same one. sharedMaterial() then returns the private copy too.
Material& Renderer::material() {
  if (!ownsMaterial_) {
    shared_ = shared_ ? shared_->instance() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *shared_;
}

void Renderer::onEnable() { detail::RendererRegistry::of(world()).add(*this); }

// Once out of the registry the renderer is no longer visited by culling, so the invisible call has
// to be sent from here. Disabled components are told as well; only dead ones are skipped.
void Renderer::onDisable() {
  detail::RendererRegistry::of(world()).remove(*this);
  if (!visible_) return;
  visible_ = false;
  for (const auto& c : gameObject().components())
    if (c->alive()) world().guarded(*c, "onBecameInvisible", [&] { c->onBecameInvisible(); });
}

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
  setSharedMaterial(std::move(material));
}

// The copy points at the same mesh but does not own it, so its first mesh() call makes a separate
// one.
MeshRenderer::MeshRenderer(const MeshRenderer& other) : Behaviour<MeshRenderer, Renderer>(other), mesh_(other.mesh_) {}

Mesh& MeshRenderer::mesh() {
  if (!ownsMesh_) {
    mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    ownsMesh_ = true;
  }
  return *mesh_;
}

Bounds MeshRenderer::worldBounds() const {
  // Without a mesh the box is a point at the object's position.
  if (!mesh_) return Bounds{transform().position(), Vector3::zero()};
  return transformBounds(mesh_->bounds(), transform().localToWorld());
}

Bounds transformBounds(const Bounds& local, const Matrix4& m) {
  const Vector3 center = m.multiplyPoint3x4(local.center);
  Vector3 extents;
  for (int row = 0; row < 3; ++row) {
    // Absolute values add up the reach of each local axis, whatever its sign. A box of extents (1,
    // 1, 1) turned 45 degrees about Y gets x = 0.71 + 0.71 = 1.41, while y stays 1.
    const float e = std::fabs(m.at(row, 0)) * local.extents.x + std::fabs(m.at(row, 1)) * local.extents.y +
                    std::fabs(m.at(row, 2)) * local.extents.z;
    (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = e;
  }
  return Bounds{center, extents};
}

void LineRenderer::setPosition(int index, Vector3 point) {
  if (index >= 0 && index < kPoints) points_[index] = point;
}

Vector3 LineRenderer::position(int index) const {
  return index >= 0 && index < kPoints ? points_[index] : Vector3::zero();
}

Vector3 LineRenderer::worldPosition(int index) const {
  const Vector3 p = position(index);
  return worldSpace_ ? p : transform().transformPoint(p);
}

Bounds LineRenderer::worldBounds() const {
  Bounds b = Bounds::fromMinMax(Vector3::min(worldPosition(0), worldPosition(1)),
                                Vector3::max(worldPosition(0), worldPosition(1)));
  // Half the width on every side keeps a line along one axis from having a flat box.
  b.extents += Vector3::one() * (width_ * 0.5f);
  return b;
}

Bounds TextMesh::worldBounds() const {
  // Generous: about one character size per glyph byte along the line.
  const float half = std::max(size_, static_cast<float>(text_.size()) * size_ * 0.5f);
  // A cube, so the box does not depend on the facing. Ten bytes at size 0.5 give a half side of
  // 2.5; empty text gives 0.5.
  return Bounds{transform().position(), Vector3::one() * half};
}

}  // namespace th
