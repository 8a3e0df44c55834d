#include "game/terrain/VertexEditWater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/terrain/detail/SurfaceVertices.h"

namespace game {

namespace {
/// The local y that puts local (x, ?, z) at world height `worldY` under `m`; y unchanged when the
/// surface lies on its side.
float localHeightAt(const th::Matrix4& m, th::Vector3 local, float worldY) {
  const float slope = m.at(1, 1);
  if (slope == 0) return local.y;
  return (worldY - m.at(1, 3) - m.at(1, 0) * local.x - m.at(1, 2) * local.z) / slope;
}

}  // namespace

void VertexEditWater::start() { initialise(); }

void VertexEditWater::initialise() {
  if (initialised_) return;
  initialised_ = true;
  if (!detail::captureSurface(*this, myMesh, vertices, verticesStart,
                              "VertexEditWater: water surface '" + name() + "' has no mesh renderer; it will not bulge"))
    return;
  currentVertex = -1;
}

void VertexEditWater::ApplyMud(th::Transform& /*body*/, float /*speed*/, float /*performance*/, th::BoxCollider& box) {
  initialise();
  if (!myMesh) return;
  if (myColer.get() != &box) myColer = &box;
  const th::Bounds bounds = box.bounds();
  const th::Matrix4& toWorld = myMesh->transform().localToWorld();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const bool under = bounds.contains(toWorld.multiplyPoint3x4(vertices[i]));
    vertices[i].y = localHeightAt(toWorld, vertices[i], verticesStart[i] + (under ? kBulge : 0.0f));
  }
  detail::writeSurface(*myMesh, vertices);
}

}  // namespace game
