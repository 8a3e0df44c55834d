#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "game/terrain/VertexIndex.h"

namespace game {

/// A mud surface (a mesh with a trigger collider, tagged "Wheel") that wheels press ruts into:
/// the vertex under a wheel sinks to the tyre's bottom, at most 0.25 below where it began, and
/// the mud just ahead rises in a bow wave, never past 0.65 above where it began.
class VertexEditer : public th::Behaviour<VertexEditer> {
public:
  /// A vertex sinks at most this far below its starting world height, metres.
  static constexpr float kMaxSink = 0.25f;
  /// The bow wave stops raising a vertex this far above its starting world height, metres.
  static constexpr float kMaxRise = 0.65f;
  /// Local distance within which the bow wave reaches, metres.
  static constexpr float kWaveReach = 1.0f;

  /// The renderer whose own mesh is edited (this object's when unset).
  th::Ref<th::MeshRenderer> myMesh;
  /// Local vertex positions, edited in place.
  std::vector<th::Vector3> vertices;
  /// World height of each vertex when the surface was created, metres.
  std::vector<float> verticesStart;
  /// The vertex being pressed; -1 before the first press.
  int currentVertex = -1;
  th::Ref<th::GameObject> mywhel;
  /// World centre of the wheel that pressed last.
  th::Vector3 tpos;
  /// Radius of that wheel, metres.
  float radius = 0;

  void start() override;

  /// Presses the surface under `wheel` (its object's transform at the wheel centre); radius in
  /// metres. speed and performance are accepted for the callers' sake and change nothing.
  void ApplyMud(th::Transform& wheel, float speed, float performance, float wheelRadius);
  /// Makes `vertex` the current vertex and presses it as the last wheel would.
  void effectMud(int vertex, float speed);

  /// The vertex ApplyMud would press for a wheel centred at `worldPoint`; -1 without vertices.
  int nearestVertex(th::Vector3 worldPoint) const;
  /// Takes the mesh and records the starting heights; runs on the first frame or first press.
  void initialise();

private:
  void Doit();
  void writeBack();

  VertexIndex index_;
  bool initialised_ = false;
  std::vector<int> nearby_;
};

/// Marks an object as mud for scene look-ups; it does nothing else.
class MudEsle : public th::Behaviour<MudEsle> {};

}  // namespace game
