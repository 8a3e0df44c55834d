#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace th {

class Log;
class Window;

/// A corner of an overlay triangle: screen pixels, texture coordinates (v = 0 is the picture's
/// top row) and a tint.
struct OverlayVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

/// Where an overlay draws among the others: the UI first, then the host's screens (a rewarded
/// video, toasts), then debugging read-outs (the frame-time overlay).
enum class OverlayLayer { Ui = 0, Host = 100, Debug = 200 };

/// Draws text and sprites in screen pixels ((0, 0) bottom-left) at full window resolution.
class OverlayPainter {
public:
  virtual ~OverlayPainter() = default;
  /// Pixels of the drawable area.
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// A rectangle tinted by colour; a null texture fills it plainly.
  virtual void quad(float x, float y, float w, float h, Color color, const TexturePtr& texture = nullptr) = 0;
  /// Triangles, three vertices each, textured (or plain with a null texture) and tinted.
  virtual void triangles(std::span<const OverlayVertex> vertices, const TexturePtr& texture) = 0;
  /// One line of UTF-8 text with its baseline at y; returns its width in pixels.
  virtual float text(std::string_view utf8, float x, float y, int pixelSize, Color color,
                     FontFace face = FontFace::Sans) = 0;
  /// Pixels wide the line would be.
  virtual float measure(std::string_view utf8, int pixelSize, FontFace face = FontFace::Sans) = 0;
  /// Pixels from one baseline to the next.
  virtual float lineHeight(int pixelSize) const = 0;
};

/// True when the screen point (pixels, (0, 0) bottom-left) lies in the rectangle; overlays use it
/// to hit-test the buttons they draw.
inline bool overlayHit(Vector2 point, float x, float y, float w, float h) {
  return point.x >= x && point.x <= x + w && point.y >= y && point.y <= y + h;
}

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

  using OverlayDraw = std::function<void(World&, OverlayPainter&)>;
  /// Screen drawing after the scene at full resolution: layers in order, then in order added.
  /// The world's UI canvases are drawn on the Ui layer already.
  void addOverlay(OverlayDraw draw, OverlayLayer layer = OverlayLayer::Host);
  /// Turns drawing of the world's UI canvases on (the default) or off.
  void setUiEnabled(bool enabled);
  /// Writes what the last frame drew (full window) as a PNG; false with a logged error on failure.
  bool saveScreenshot(const std::filesystem::path& file);
  /// Reads the last frame's pixels, RGBA rows top to bottom.
  std::vector<uint8_t> readPixels();
  /// Instanced draw calls and triangles of the last frame.
  int drawCalls() const;
  /// Meshes with a copy on the GPU; a copy is freed in the first frame after its mesh is.
  size_t gpuMeshCount() const;
  /// Draws one full-screen quad with the terrain's shading (the fill-rate floor of a frame).
  void drawFullScreenTerrainQuad();
  /// Copies the last frame's scaled 3D picture up to the window again (for timing); nothing when
  /// the last frame drew straight into the window.
  void drawScaleUpCopy();
  /// Waits for the GPU to finish (for timing).
  void finish();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace th
