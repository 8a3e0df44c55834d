#pragma once
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace th {

/// Something the cameras draw. The render system culls it against the main camera each frame
/// and tells the object's components: onBecameVisible / onBecameInvisible on a change,
/// onWillRenderObject every frame it is in view (headless runs too).
class Renderer : public Component {
public:
  Renderer() = default;
  /// Copies settings; visibility starts afresh.
  Renderer(const Renderer& other) : Component(other), shared_(other.shared_) {}

  /// World-space box used for culling.
  virtual Bounds worldBounds() const = 0;
  /// True when the main camera saw it in the last rendered frame.
  bool isVisible() const { return visible_; }

  /// The material several renderers may share; edits show on all of them.
  MaterialPtr sharedMaterial() const { return shared_; }
  void setSharedMaterial(MaterialPtr material) {
    shared_ = std::move(material);
    ownsMaterial_ = false;
  }
  /// This renderer's own copy of the material, made on first use, to edit alone.
  Material& material();

  void onEnable() override;
  void onDisable() override;

private:
  friend class RenderSystem;
  MaterialPtr shared_;
  bool ownsMaterial_ = false;
  bool visible_ = false;
};

/// Draws a mesh with a material at its object's pose. Renderers that share a mesh and a
/// material are drawn together in one instanced call.
class MeshRenderer : public Behaviour<MeshRenderer, Renderer> {
public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material);
  MeshRenderer(const MeshRenderer& other);

  MeshPtr sharedMesh() const { return mesh_; }
  void setSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
  }
  /// This renderer's own copy of the mesh, made on first use, so its vertices can be edited alone.
  Mesh& mesh();

  Bounds worldBounds() const override;

private:
  MeshPtr mesh_;
  bool ownsMesh_ = false;
};

/// The world-space box around a local box under a transform matrix.
Bounds transformBounds(const Bounds& local, const Matrix4& localToWorld);

}  // namespace th
