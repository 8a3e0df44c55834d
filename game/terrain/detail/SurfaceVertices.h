#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

// What the mud and the water surfaces share; internal to game/terrain.
namespace game::detail {

/// Finds the owner's mesh renderer when none is set, then copies its vertices and their world
/// heights (metres) at rest. False, logged as `missing`, when there is no mesh renderer.
inline bool captureSurface(th::Component& owner, th::Ref<th::MeshRenderer>& mesh, std::vector<th::Vector3>& vertices,
                           std::vector<float>& restHeights, const std::string& missing) {
  if (!mesh) mesh = owner.gameObject().getComponent<th::MeshRenderer>();
  if (!mesh) {
    owner.world().log().error(missing);
    return false;
  }
  vertices = mesh->mesh().vertices();
  restHeights.resize(vertices.size());
  const th::Transform& t = mesh->transform();
  for (size_t i = 0; i < vertices.size(); ++i) restHeights[i] = t.transformPoint(vertices[i]).y;
  return true;
}

/// Puts the edited vertices back into the surface's mesh.
inline void writeSurface(th::MeshRenderer& mesh, const std::vector<th::Vector3>& vertices) {
  th::Mesh& m = mesh.mesh();
  m.setVertices(vertices);
  m.recalculateBounds();
}

}  // namespace game::detail
