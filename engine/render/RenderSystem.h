#pragma once
#include <functional>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/GraphicsDevice.h"

namespace th {

class Camera;
class Renderer;

/// The world's rendering service. Its animate phase poses IK figures; its render phase culls every
/// renderer against the main camera (sending the visibility calls) and, when a graphics device
/// is attached, draws. Without a device (headless) the same visibility is computed.
class RenderSystem : public System {
public:
  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }

  /// The device draws; null detaches it (it must outlive its attachment).
  void setDevice(GraphicsDevice* device) { device_ = device; }
  GraphicsDevice* device() const { return device_; }

  /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  Camera* mainCamera(World& world) const;
  /// What the last render pass found in view.
  const FrameView& lastView() const { return view_; }

  void animate(World& world) override;
  void render(World& world) override;

private:
  void cull(World& world, Camera& camera);
  RenderSettings settings_;
  GraphicsDevice* device_ = nullptr;
  FrameView view_;
  std::vector<Renderer*> seen_;  // this frame's renderers, kept to spare an allocation per frame
};

}  // namespace th
