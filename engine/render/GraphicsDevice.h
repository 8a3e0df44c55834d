#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace th {

class Animator;
class Camera;
class LineRenderer;
class MeshRenderer;
class ParticleEmitter;
class Terrain;
class TextMesh;
class World;

/// Lighting and fog of the scene.
struct RenderSettings {
  Color ambient{0.45f, 0.48f, 0.55f, 1};
  bool fog = true;
  Color fogColor{0.62f, 0.72f, 0.82f, 1};
  /// Metres: fog starts at fogStart and hides everything past fogEnd.
  float fogStart = 30;
  float fogEnd = 300;
  /// Used when the scene has no Light.
  Vector3 defaultSunDirection{0.4f, -0.8f, 0.45f};
  /// The 3D scene is drawn at this fraction of the window's resolution and scaled up; the UI
  /// always draws at full resolution. Clamped to [0.25, 1] by the device.
  float renderScale = 1;
};

/// The render scale of a quality level (0 lowest .. 3 highest; outside, the nearest level's).
float renderScaleForQuality(int qualityLevel);

/// What the main camera sees this frame, already culled.
struct FrameView {
  const Camera* camera = nullptr;
  const RenderSettings* settings = nullptr;
  Vector3 sunDirection;
  Color sunColor;
  std::vector<MeshRenderer*> meshes;
  std::vector<Terrain*> terrains;
  std::vector<LineRenderer*> lines;
  std::vector<ParticleEmitter*> particles;
  std::vector<TextMesh*> texts;
  std::vector<Animator*> figures;
};

/// The drawing side of the render system: the GL backend implements it; headless runs have none.
class GraphicsDevice {
public:
  virtual ~GraphicsDevice() = default;
  /// Pixels of the window's drawable area.
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Draws one frame of the world and then the overlays, and presents it.
  virtual void drawFrame(World& world, const FrameView& view) = 0;
};

}  // namespace th
