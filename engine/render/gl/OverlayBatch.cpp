/*
 * Collects a frame's overlay drawing as triangles in CPU memory and sends it to OpenGL in one go.
 * Between begin() and end(), quad(), triangles() and text() append vertices, and neighbours that
 * share a texture join one batch, so the draw count follows texture changes rather than shapes.
 * Batches keep the call order, which lets later shapes cover earlier ones. end() then uploads the
 * atlas and the vertices and issues one draw per batch.
 */
#include "engine/render/gl/OverlayBatch.h"

#include <GL/glew.h>

#include <cstdint>

#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/window/Window.h"

namespace th {

// Needs a current GL context, as does the destructor.
OverlayBatch::OverlayBatch(Window& window, GlyphAtlas& glyphs, unsigned program)
    : window_(window), glyphs_(glyphs), atlas_(glyphs), program_(program) {
  // glUniform1i acts on the program in use, so this comes first.
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
  screenUniform_ = glGetUniformLocation(program_, "uScreen");
  glGenVertexArrays(static_cast<GLsizei>(vaos_.size()), vaos_.data());
  glGenBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto offset = [](size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
  // A vertex array remembers which buffer was bound when each attribute was set, hence one array
  // per buffer. A vertex is 13 floats: position at 0, u, v and layer at 2, colour at 5, clamp
  // rectangle at 9, matching locations 0 to 3 of the overlay vertex shader.
  for (size_t i = 0; i < vaos_.size(); ++i) {
    glBindVertexArray(vaos_[i]);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[i]);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(2));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(5));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(9));
  }
  glBindVertexArray(0);
}

OverlayBatch::~OverlayBatch() {
  glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
  glDeleteVertexArrays(static_cast<GLsizei>(vaos_.size()), vaos_.data());
}

int OverlayBatch::width() const { return window_.width(); }
int OverlayBatch::height() const { return window_.height(); }
float OverlayBatch::lineHeight(int pixelSize) const { return glyphs_.lineHeight(pixelSize); }
float OverlayBatch::measure(std::string_view utf8, int pixelSize, FontFace face) {
  return glyphs_.measure(utf8, pixelSize, face);
}

// Must open each frame: end() leaves the vertices in place, and without this they would be drawn
// again.
void OverlayBatch::begin() {
  vertices_.clear();
  batches_.clear();
  atlas_.releaseDropped();
}

// Starts a batch only when the texture changes. Callers push right after it, so no batch stays
// empty.
void OverlayBatch::use(const UiAtlas::Region& region) {
  if (batches_.empty() || batches_.back().texture != region.texture)
    batches_.push_back({region.texture, vertices_.size(), 0});
}

// Needs a prior use() with the same region, as it counts into the last batch. Maps the picture's 0
// to 1 coordinates into its part of the texture: with u0 0.25 and u1 0.5, a uv.x of 0.5 lands at
// 0.375. The clamp rectangle is repeated in every vertex because the shader reads it as a flat
// input.
void OverlayBatch::push(const UiAtlas::Region& r, Vector2 position, Vector2 uv, Color c) {
  vertices_.push_back({position.x, position.y, r.u0 + uv.x * (r.u1 - r.u0), r.v0 + uv.y * (r.v1 - r.v0),
                       static_cast<float>(r.layer), c.r, c.g, c.b, c.a, r.clampU0, r.clampV0, r.clampU1, r.clampV1});
  ++batches_.back().count;
}

void OverlayBatch::triangles(std::span<const OverlayVertex> vertices, const TexturePtr& texture) {
  if (vertices.empty()) return;
  const UiAtlas::Region region = atlas_.picture(texture);
  use(region);
  for (const OverlayVertex& v : vertices) push(region, v.position, v.uv, v.color);
}

void OverlayBatch::quad(float x, float y, float w, float h, Color color, const TexturePtr& texture) {
  const UiAtlas::Region region = atlas_.picture(texture);
  use(region);
  const Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  // Texture rows run top to bottom, screen y runs up.
  const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // Two triangles sharing the diagonal from bottom-left to top-right, both counter-clockwise for
  // positive sizes.
  for (int i : {0, 1, 2, 0, 2, 3}) push(region, corners[i], uv[i], color);
}

float OverlayBatch::text(std::string_view utf8, float x, float y, int pixelSize, Color color, FontFace face) {
  const UiAtlas::Region layer = atlas_.glyphs();
  constexpr float kAtlas = GlyphAtlas::kAtlasSize;
  float pen = x;
  for (char32_t c : decodeUtf8(utf8)) {
    const GlyphAtlas::Glyph* g = glyphs_.glyph(c, pixelSize, face);
    // A character without a glyph neither draws nor moves the pen, just as in measure(), so both
    // give the same width.
    if (!g) continue;
    use(layer);
    const float x0 = pen + static_cast<float>(g->bearingX), x1 = x0 + static_cast<float>(g->width);
    // bearingY rises from the baseline to the bitmap's top: with y 100, bearingY 15 and height 20
    // the quad spans 95 to 115, five pixels of it below the baseline.
    const float y1 = y + static_cast<float>(g->bearingY), y0 = y1 - static_cast<float>(g->height);
    const float u0 = static_cast<float>(g->x) / kAtlas, u1 = static_cast<float>(g->x + g->width) / kAtlas;
    const float v0 = static_cast<float>(g->y) / kAtlas, v1 = static_cast<float>(g->y + g->height) / kAtlas;
    const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vector2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int i : {0, 1, 2, 0, 2, 3}) push(layer, corners[i], uv[i], color);
    pen += g->advance;
  }
  return pen - x;
}

// Returns the number of draw calls. Sets no blending, depth or viewport state itself.
int OverlayBatch::end() {
  draws_ = 0;
  if (vertices_.empty()) return 0;
  // Comes after text() has rendered its last glyph and before the first draw samples the atlas.
  atlas_.upload();
  // Takes the buffers in turn, so that new vertices need not go into one the GPU may still be
  // reading from the previous frame.
  frame_ = (frame_ + 1) % buffers_.size();
  glBindVertexArray(vaos_[frame_]);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[frame_]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(window_.width()), static_cast<float>(window_.height()));
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    // A batch texture of 0 stands for the shared atlas, whose name is looked up only now, after
    // the upload.
    glBindTexture(GL_TEXTURE_2D_ARRAY, batch.texture ? batch.texture : atlas_.texture());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++draws_;
  }
  glBindVertexArray(0);
  return draws_;
}

}  // namespace th
