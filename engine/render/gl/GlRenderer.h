#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

namespace th {

class GlyphAtlas;
class Log;
class Window;

/// Draws text and sprites in screen pixels ((0, 0) bottom-left) at full window resolution.
class OverlayPainter {
public:
  virtual ~OverlayPainter() = default;
  /// A rectangle tinted by colour; a null texture fills it plainly.
  virtual void quad(float x, float y, float w, float h, Color color, const TexturePtr& texture = nullptr) = 0;
  /// One line of UTF-8 text with its baseline at y; returns its width in pixels.
  virtual float text(std::string_view utf8, float x, float y, int pixelSize, Color color) = 0;
  virtual float measure(std::string_view utf8, int pixelSize) = 0;
};

/// The OpenGL 3.3 backend of the render system: lit and fogged meshes (instanced when they share a
/// mesh and material), the terrain, water, lines, particles, IK figures and 3D text drawn at the
/// render scale into an off-screen target, scaled up, then the overlays at full resolution.
class GlRenderer final : public GraphicsDevice {
public:
  /// Needs the window's current GL context.
  GlRenderer(Window& window, Log& log);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  int width() const override;
  int height() const override;
  void drawFrame(World& world, const FrameView& view) override;

  /// Extra screen drawing after the scene (the UI, toasts, the frame-time overlay), in order added.
  void addOverlay(std::function<void(World&, OverlayPainter&)> draw);
  /// Writes what the last frame drew (full window) as a PNG; false with a logged error on failure.
  bool saveScreenshot(const std::filesystem::path& file);
  /// Reads the last frame's pixels, RGBA rows top to bottom.
  std::vector<uint8_t> readPixels();
  /// Instanced draw calls and triangles of the last frame.
  int drawCalls() const;
  /// Draws one full-screen quad with the terrain's shading (the fill-rate floor of a frame).
  void drawFullScreenTerrainQuad();
  /// Waits for the GPU to finish (for timing).
  void finish();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace th
