#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/UiAtlas.h"

namespace th {

class GlyphAtlas;
class Window;

/// The overlay painter of the GL backend: the frame's UI, host screens and read-outs go into one
/// vertex stream over the UI atlas, and are drawn in order at the frame's end in one draw, broken
/// only where a picture has an array of its own.
class OverlayBatch final : public OverlayPainter {
public:
  /// program: linked from the overlay shaders; needs the window's current GL context.
  OverlayBatch(Window& window, GlyphAtlas& glyphs, unsigned program);
  ~OverlayBatch() override;
  OverlayBatch(const OverlayBatch&) = delete;
  OverlayBatch& operator=(const OverlayBatch&) = delete;

  /// Starts a frame's overlays.
  void begin();
  /// Draws what was painted since begin(), blending over what is there; returns the draws made.
  int end();
  /// Draws of the last end().
  int draws() const { return draws_; }
  UiAtlas& atlas() { return atlas_; }

  int width() const override;
  int height() const override;
  void quad(float x, float y, float w, float h, Color color, const TexturePtr& texture) override;
  void triangles(std::span<const OverlayVertex> vertices, const TexturePtr& texture) override;
  float text(std::string_view utf8, float x, float y, int pixelSize, Color color, FontFace face) override;
  float measure(std::string_view utf8, int pixelSize, FontFace face) override;
  float lineHeight(int pixelSize) const override;

private:
  struct Vertex {
    float x, y, u, v, layer, r, g, b, a, clampU0, clampV0, clampU1, clampV1;
  };
  struct Batch {
    unsigned texture;
    size_t first, count;
  };
  /// Starts a new batch when the region's texture is not the current one's.
  void use(const UiAtlas::Region& region);
  void push(const UiAtlas::Region& region, Vector2 position, Vector2 uv, Color color);

  Window& window_;
  GlyphAtlas& glyphs_;
  UiAtlas atlas_;
  unsigned program_;
  int screenUniform_ = -1;
  // A frame's vertices go to the buffer its draws of two frames ago have finished reading.
  std::array<unsigned, 2> vaos_{}, buffers_{};
  size_t frame_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  int draws_ = 0;
};

}  // namespace th
