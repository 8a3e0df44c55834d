#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace game {

/// A water surface (a mesh with a trigger tagged "Water") that bulges where a floating body lies:
/// the vertices inside the body's box rise 0.35 above their starting height, all others return.
/// One body at a time shapes a surface; the last to press wins.
class VertexEditWater : public th::Behaviour<VertexEditWater> {
public:
  /// Metres above the starting height of the vertices under a floating body.
  static constexpr float kBulge = 0.35f;

  th::Ref<th::MeshRenderer> myMesh;
  std::vector<th::Vector3> vertices;
  /// World height of each vertex at creation, metres.
  std::vector<float> verticesStart;
  /// The box of the body that pressed last.
  th::Ref<th::BoxCollider> myColer;
  int currentVertex = -1;

  void start() override;
  /// Raises the surface inside `box`'s world bounds and lowers it everywhere else.
  void ApplyMud(th::Transform& body, float speed, float performance, th::BoxCollider& box);
  /// Takes the mesh and records the starting heights; runs on the first frame or first press.
  void initialise();

private:
  bool initialised_ = false;
};

}  // namespace game
