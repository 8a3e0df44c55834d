/*
 * Presses ruts into a mesh by moving its vertices along local y. ApplyMud stores the wheel's
 * position, radius and object, finds the nearest vertex through the grid index and runs Doit on it
 * and its duplicates; effectMud runs Doit on a given vertex with the wheel data stored last. Doit
 * sinks that vertex, raises the ones ahead of the wheel and writes the mesh back.
 */
#include "game/terrain/VertexEditer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/terrain/detail/SurfaceVertices.h"

namespace game {

void VertexEditer::start() { initialise(); }

void VertexEditer::initialise() {
  if (initialised_) return;
  // Set before the capture, so a surface without a renderer is not tried again on every press.
  initialised_ = true;
  if (!detail::captureSurface(*this, myMesh, vertices, verticesStart,
                              "VertexEditer: mud surface '" + name() + "' has no mesh renderer; it will not deform"))
    return;
  currentVertex = -1;
  index_.build(vertices);
}

int VertexEditer::nearestVertex(th::Vector3 worldPoint) const {
  if (!myMesh || vertices.empty()) return -1;
  return index_.nearest(vertices, myMesh->transform().localToWorld(), worldPoint);
}

void VertexEditer::ApplyMud(th::Transform& wheel, float /*speed*/, float /*performance*/, float wheelRadius) {
  initialise();
  radius = wheelRadius;
  tpos = wheel.position();
  mywhel = &wheel.gameObject();
  const int nearest = nearestVertex(tpos);
  if (nearest < 0) return;
  // The same point is duplicated along mesh seams; every copy is pressed so the seam stays closed.
  const th::Vector3 point = vertices[nearest];
  std::vector<int> twins;
  // A half size of 0 gathers just the cell holding the point; duplicates share its x and z, so
  // they are all in that cell.
  index_.gatherSquare(point, 0, twins);
  for (int i : twins)
    if (vertices[i].x == point.x && vertices[i].y == point.y && vertices[i].z == point.z) {
      currentVertex = i;
      Doit();
    }
}

void VertexEditer::effectMud(int vertex, float /*speed*/) {
  initialise();
  if (vertex < 0 || static_cast<size_t>(vertex) >= vertices.size()) {
    log().error("VertexEditer.effectMud: vertex " + std::to_string(vertex) + " is not on surface '" + name() + "'");
    return;
  }
  currentVertex = vertex;
  Doit();
}

void VertexEditer::Doit() {
  // mywhel is empty until the first ApplyMud, so an earlier effectMud changes nothing.
  if (!myMesh || !mywhel || currentVertex < 0 || static_cast<size_t>(currentVertex) >= vertices.size()) return;
  const th::Transform& t = myMesh->transform();
  const th::Matrix4& toWorld = t.localToWorld();
  const int c = currentVertex;
  // A vertex already 0.25 m or more below its starting world height is not pressed again.
  if (!(toWorld.multiplyPoint3x4(vertices[c]).y > verticesStart[c] - kMaxSink)) return;

  vertices[c].y = t.inverseTransformPoint({0, tpos.y - radius, 0}).y;
  const th::Vector3 wheelForward = mywhel->transform().forward();
  // The new y does not disturb this search, since cells depend on x and z alone.
  index_.gatherSquare(vertices[c], kWaveReach, nearby_);
  for (int i : nearby_) {
    if (i == c) continue;
    const float d = th::Vector3::distance(vertices[i], vertices[c]);
    if (!(d < kWaveReach)) continue;
    const th::Vector3 w = toWorld.multiplyPoint3x4(vertices[i]);
    // Only vertices in front of the wheel centre rise. At distance 0.25 a vertex gets 0.75 of the
    // local height of the wheel's top, fading towards 0 at distance 1.
    if (th::Vector3::dot(w - tpos, wheelForward) > 0 && w.y < verticesStart[i] + kMaxRise)
      vertices[i].y = (1.0f - d / kWaveReach) * t.inverseTransformPoint({w.x, tpos.y + radius, w.z}).y;
  }
  writeBack();
}

void VertexEditer::writeBack() { detail::writeSurface(*myMesh, vertices); }

}  // namespace game
