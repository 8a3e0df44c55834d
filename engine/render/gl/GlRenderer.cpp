/*
 * Draws a world's frame through OpenGL: the scene first, then the user interface over it at full
 * window size. drawFrame frees the GPU copies of dropped meshes and textures, chooses between the
 * window and a smaller off-screen target, and hands the scene to drawScene, which goes from opaque
 * meshes through terrain and figures to blended surfaces and sprites. Meshes and textures are
 * uploaded when first drawn and again when their version changes. Impl remembers the current scene
 * program and culling state to skip needless GL calls, so the order of the passes matters. The GL
 * context must be current while drawing, and for construction and destruction too.
 */
#include "engine/render/gl/GlRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <tuple>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Frustum.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/OverlayBatch.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/render/window/Window.h"

namespace th {
namespace {

constexpr float kMinRenderScale = 0.25f;
constexpr int kRgba = 4;
constexpr float kBoneThickness = 0.09f;
constexpr int kTextMeshPixels = 48;  // glyph size used for world text; scaled to the characterSize
constexpr GLuint kInstanceAttribute = 4;
constexpr int kMatrixColumns = 4;

// The kind indexes scenePrograms and glsl::kSceneKinds alike, so both must keep this order; the
// assertion below checks only the length.
enum Kind {
  kLit = 0,
  kUnlit = 1,
  kTerrainKind = 2,
  kWaterKind = 3,
  kTyreKind = 4,
  kPlainLit = 5,
  kPlainUnlit = 6,
  kKindCount = 7
};
static_assert(std::size(glsl::kSceneKinds) == kKindCount);
// The values go to the sprite shader's uMode as they stand, so the two must agree.
enum SpriteMode { kTextured = 0, kPuff = 1, kGlyphs = 2 };

// Nine floats with no padding, 36 bytes. The offsets in setSpriteLayout count on this order:
// position at byte 0, uv at 12, colour at 20.
struct SpriteVertex {
  float x, y, z, u, v, r, g, b, a;
};

// Longer driver messages are cut: the start names the line at fault.
constexpr int kInfoLogBytes = 1024;

// Hands the pieces to GL as one source, in their order. A failed compile is logged and the shader
// is returned all the same, so the link that follows fails and logs a message of its own.
GLuint compile(GLenum type, std::span<const char* const> pieces, Log& log) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, static_cast<GLsizei>(pieces.size()), pieces.data(), nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[kInfoLogBytes] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log.error(std::string("Render: shader did not compile: ") + text);
  }
  return shader;
}

GLuint link(std::span<const char* const> vertex, std::span<const char* const> fragment, Log& log) {
  GLuint program = glCreateProgram();
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, log), fs = compile(GL_FRAGMENT_SHADER, fragment, log);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The linked program no longer needs the shader objects. As they are still attached, GL only
  // marks them here and frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[kInfoLogBytes] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    log.error(std::string("Render: shader did not link: ") + text);
  }
  return program;
}

// The special shaders are matched first, whatever their texture. The rest split by whether there
// is a picture to sample, and a shader name not listed here is drawn as lit.
int kindOf(const Material& m) {
  const std::string& s = m.shader();
  if (s == shaders::kTerrain) return kTerrainKind;
  if (s == shaders::kWater) return kWaterKind;
  if (s == shaders::kTyre) return kTyreKind;
  const TexturePtr main = m.mainTexture();
  const bool plain = !main || main->empty();
  if (s == shaders::kUnlit) return plain ? kPlainUnlit : kUnlit;
  return plain ? kPlainLit : kLit;
}

void setSpriteLayout() {
  constexpr auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
}

// A matrix takes four attribute slots, 4 to 7, right after the mesh's 0 to 3; column 2, for
// example, starts 32 bytes in. The divisor of 1 moves on to the next matrix per instance instead
// of per vertex. GL ties the pointers to the GL_ARRAY_BUFFER bound at this moment, so the matrices
// must be written just before.
void setInstanceLayout() {
  for (GLuint col = 0; col < kMatrixColumns; ++col) {
    glEnableVertexAttribArray(kInstanceAttribute + col);
    glVertexAttribPointer(kInstanceAttribute + col, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                          reinterpret_cast<void*>(col * 4 * sizeof(float)));
    glVertexAttribDivisor(kInstanceAttribute + col, 1);
  }
}

/// Vertex data written every frame. Rewriting a buffer that a queued draw still reads makes the
/// driver wait for the whole queue (llvmpipe drains the frame), so every write takes a buffer of
/// its own; a frame's buffers are written again two frames later, when their draws are done.
class StreamBuffers {
public:
  StreamBuffers() = default;
  StreamBuffers(const StreamBuffers&) = delete;
  StreamBuffers& operator=(const StreamBuffers&) = delete;
  ~StreamBuffers() {
    for (auto& list : frames_)
      if (!list.empty()) glDeleteBuffers(static_cast<GLsizei>(list.size()), list.data());
  }
  // The list taken up here is filled again from its start, so it grows no longer than the largest
  // number of writes a frame has needed.
  void nextFrame() {
    current_ = (current_ + 1) % frames_.size();
    used_ = 0;
  }
  /// Binds a fresh GL_ARRAY_BUFFER holding the bytes.
  void write(const void* data, size_t bytes) {
    std::vector<GLuint>& list = frames_[current_];
    if (used_ == list.size()) {
      GLuint buffer = 0;
      glGenBuffers(1, &buffer);
      list.push_back(buffer);
    }
    glBindBuffer(GL_ARRAY_BUFFER, list[used_++]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  }

private:
  std::array<std::vector<GLuint>, 2> frames_;
  size_t current_ = 0, used_ = 0;
};

// Corners go round the edge. The quad becomes triangles 0-1-2 and 0-2-3, six vertices, because
// sprites are drawn without an index buffer.
void pushQuad(std::vector<SpriteVertex>& out, const Vector3 corners[4], const Vector2 uv[4], Color c) {
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) out.push_back({corners[i].x, corners[i].y, corners[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
}

}  // namespace

struct GlRenderer::Impl final {
  // The GL objects of one mesh. The weak pointer lets releaseDroppedMeshes see that the mesh has
  // gone without keeping it alive, and the starting version stands for nothing uploaded yet.
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = ~0ull;
    std::weak_ptr<const Mesh> source;
  };
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = ~0ull;
    std::weak_ptr<Texture> source;
  };

  Window& window;
  Log& log;
  std::array<GLuint, kKindCount> scenePrograms{};
  GLuint sceneProgram = 0;  // the one in use among scenePrograms
  GLuint spriteProgram = 0, overlayProgram = 0;
  StreamBuffers stream;
  GLuint spriteVao = 0;
  GLuint whiteTexture = 0, atlasTexture = 0;
  uint64_t atlasVersion = ~0ull;
  GLuint fbo = 0, fboColor = 0, fboDepth = 0;
  int fboWidth = 0, fboHeight = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Texture*, GpuTexture> textures;
  GlyphAtlas atlas;
  MeshPtr boneMesh = Mesh::cube();
  MeshPtr quadMesh = Mesh::plane(2.0f, 1);
  struct Overlay {
    OverlayLayer layer;
    OverlayDraw draw;
  };
  std::vector<Overlay> overlays;
  UiPainter ui;
  bool uiEnabled = true;
  std::unique_ptr<OverlayBatch> overlay;
  int drawCalls = 0;
  float seconds = 0;
  // This frame's fog, metres from the camera.
  float fogStart = 0, fogEnd = 1;
  bool fogOn = false;
  // Kept between frames so that drawing allocates nothing once the scene has been seen.
  struct OpaqueItem {
    MeshPtr mesh;
    const Material* material;
    bool mirrored;
    float distance;
    Matrix4 model;
  };
  // Which faces draw, as last set, so that a run of groups alike changes no GL state.
  enum class Faces { Both, Front, FrontMirrored };
  Faces faces = Faces::Both;
  std::vector<OpaqueItem> opaque;
  std::vector<std::pair<float, size_t>> groups;  // nearest distance, first item
  std::vector<Matrix4> models;
  std::vector<MeshRenderer*> transparent;
  std::vector<MaterialPtr> keep;  // the frame's materials stay alive while it draws
  std::vector<std::pair<float, const MeshPtr*>> visibleChunks;

  Impl(Window& w, Log& l) : window(w), log(l), atlas(l), ui(l) {
    // GLSL wants the version directive ahead of other code, so kVersion leads. The kind's piece
    // comes before the main code, which is the same text for each of these programs.
    for (int kind = 0; kind < kKindCount; ++kind) {
      const char* const vertex[] = {glsl::kVersion, glsl::kSceneKinds[kind], glsl::kSceneVertexMain};
      const char* const fragment[] = {glsl::kVersion, glsl::kFog, glsl::kSceneKinds[kind], glsl::kSceneFragmentMain};
      scenePrograms[static_cast<size_t>(kind)] = link(vertex, fragment, log);
    }
    spriteProgram = link(glsl::kSpriteVertex, glsl::kSpriteFragment, log);
    overlayProgram = link(glsl::kOverlayVertex, glsl::kOverlayFragment, log);
    glGenVertexArrays(1, &spriteVao);
    // Bound where a material has no picture or a sprite batch needs none. It samples as 1 in each
    // channel at any uv, so something valid is bound even then.
    const uint8_t white[kRgba] = {255, 255, 255, 255};
    whiteTexture = makeTexture(1, 1, white, GL_RGBA);
    glGenTextures(1, &atlasTexture);
    overlay = std::make_unique<OverlayBatch>(window, atlas, overlayProgram);
  }

  // The context must stay current until the members are destroyed as well, since StreamBuffers
  // deletes its buffers in its own destructor, after this body.
  ~Impl() {
    // Goes before overlayProgram, which it was built with.
    overlay.reset();
    for (auto& [mesh, gpu] : meshes) release(gpu);
    for (auto& [tex, gpu] : textures) glDeleteTextures(1, &gpu.id);
    glDeleteTextures(1, &whiteTexture);
    glDeleteTextures(1, &atlasTexture);
    glDeleteVertexArrays(1, &spriteVao);
    releaseTarget();
    for (GLuint program : scenePrograms) glDeleteProgram(program);
    glDeleteProgram(spriteProgram);
    glDeleteProgram(overlayProgram);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  static void release(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }

  // Zeroing the names matters: ensureTarget and drawScaleUpCopy take a nonzero fbo to mean that
  // the target exists.
  void releaseTarget() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (fboColor) glDeleteTextures(1, &fboColor);
    if (fboDepth) glDeleteRenderbuffers(1, &fboDepth);
    fbo = fboColor = fboDepth = 0;
  }

  // An unpack alignment of 1 makes GL read rows without padding; the default of 4 would skip two
  // bytes after a 6-byte row of single-channel pixels. The minifying filter needs the mipmaps, as
  // a texture without them is incomplete and doesn't sample its pixels. The new texture stays
  // bound to the active unit.
  static GLuint makeTexture(int w, int h, const uint8_t* pixels, GLenum format) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenerateMipmap(GL_TEXTURE_2D);
    return id;
  }

  GLuint texture(const TexturePtr& t) {
    if (!t || t->empty()) return whiteTexture;
    GpuTexture& gpu = textures[t.get()];
    // A new texture may have been given the address of one that is gone. The old GPU copy is then
    // dropped, and the reset version forces an upload below.
    if (gpu.source.lock() != t) {
      if (gpu.id) glDeleteTextures(1, &gpu.id);
      gpu = GpuTexture{};
      gpu.source = t;
    }
    // A changed picture gets a new GL texture, which also covers a change of size.
    if (gpu.version != t->version()) {
      if (gpu.id) glDeleteTextures(1, &gpu.id);
      gpu.id = makeTexture(t->width(), t->height(), t->pixels().data(), GL_RGBA);
      gpu.version = t->version();
    }
    return gpu.id;
  }

  /// Frees the GPU copies of textures nothing holds any more (a downloaded picture no view shows).
  void releaseDroppedTextures() {
    std::erase_if(textures, [](auto& entry) {
      if (!entry.second.source.expired()) return false;
      if (entry.second.id) glDeleteTextures(1, &entry.second.id);
      return true;
    });
  }

  // Uploads the whole atlas again once its version has moved on. Call it after the text has been
  // laid out, so that glyphs added on the way are in the upload.
  GLuint glyphTexture() {
    if (atlasVersion != atlas.version()) {
      glBindTexture(GL_TEXTURE_2D, atlasTexture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kAtlasSize, GlyphAtlas::kAtlasSize, 0, GL_RED,
                   GL_UNSIGNED_BYTE, atlas.pixels().data());
      // No mipmaps are made for the atlas, so GL's default minifying filter, which needs them, has
      // to be replaced.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      atlasVersion = atlas.version();
    }
    return atlasTexture;
  }

  /// Frees the GPU copies of meshes nothing holds any more (a scene's that was unloaded). Draws
  /// still queued keep their buffers: GL lets go of deleted ones once nothing reads them.
  void releaseDroppedMeshes() {
    std::erase_if(meshes, [](const auto& entry) {
      if (!entry.second.source.expired()) return false;
      release(entry.second);
      return true;
    });
  }

  GpuMesh& upload(const MeshPtr& source) {
    const Mesh& mesh = *source;
    GpuMesh& gpu = meshes[&mesh];
    if (gpu.source.lock() != source) gpu.source = source;
    if (gpu.version == mesh.version()) return gpu;
    if (!gpu.vao) {
      glGenVertexArrays(1, &gpu.vao);
      glGenBuffers(1, &gpu.vbo);
      glGenBuffers(1, &gpu.ibo);
    }
    const size_t n = mesh.vertexCount();
    constexpr size_t kFloats = 12;  // position 3, normal 3, uv 2, colour 4
    std::vector<float> data(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
      float* d = &data[i * kFloats];
      const Vector3 p = mesh.vertices()[i];
      // Attributes the mesh lacks, or has too few of, get a default per vertex: normal up, uv
      // zero, colour white.
      const Vector3 nn = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
      const Vector2 uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2::zero();
      const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::white();
      const float v[kFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
      std::copy(v, v + kFloats, d);
    }
    // The vertex array records the attribute pointers and the element buffer bound from here on,
    // so a later draw has only to bind it. It is unbound at the end so that other code can't
    // change its element buffer by accident.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(kFloats * sizeof(float));
    // The running offsets come to 0, 3, 6 and 8 floats within a 48-byte vertex, the order in which
    // the loop above filled it.
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
      offset += static_cast<size_t>(sizes[a]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gpu.version = mesh.version();
    return gpu;
  }

  void useMaterial(const Material& m) { useMaterial(m, kindOf(m)); }

  /// Switches to the kind's program (its frame uniforms set by sceneUniforms) and sets the material.
  void useMaterial(const Material& m, int kind) {
    const GLuint program = scenePrograms[static_cast<size_t>(kind)];
    // The remembered program spares a switch between materials of one kind. This holds as long as
    // code that calls glUseProgram elsewhere either updates sceneProgram or is followed by no
    // material in the same frame.
    if (program != sceneProgram) {
      sceneProgram = program;
      glUseProgram(program);
    }
    const Color c = m.color();
    glUniform4f(glGetUniformLocation(sceneProgram, "uColor"), c.r, c.g, c.b, c.a);
    glUniform2f(glGetUniformLocation(sceneProgram, "uTexScale"), m.textureScale().x, m.textureScale().y);
    glUniform1f(glGetUniformLocation(sceneProgram, "uBlend"), std::clamp(m.getFloat(props::kBlend), 0.0f, 1.0f));
    setFogLine(sceneProgram, m.getFloat(props::kFogReach));
    glUniform1f(glGetUniformLocation(sceneProgram, "uSnowAmount"), m.getFloat(props::kSnowAmount));
    const Color snow = m.getColor(props::kSnowColor);
    glUniform4f(glGetUniformLocation(sceneProgram, "uSnowColor"), snow.r, snow.g, snow.b, snow.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(m.mainTexture()));
    // The unit is chosen before texture() runs, because an upload binds to the active unit and
    // would otherwise replace the main texture on unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture(m.getTexture(props::kMudTex)));
    glActiveTexture(GL_TEXTURE0);
  }

  // Draws the mesh once per matrix in a single call; an empty list or a mesh without triangles
  // draws nothing. upload() may leave no vertex array bound, so the mesh's own is bound after it.
  // The matrices go to a different stream buffer with each write, which is why the instance
  // pointers are set again for each draw.
  void drawInstances(const MeshPtr& mesh, const std::vector<Matrix4>& models) {
    if (models.empty() || mesh->triangles().empty()) return;
    GpuMesh& gpu = upload(mesh);
    glBindVertexArray(gpu.vao);
    stream.write(models.data(), models.size() * sizeof(Matrix4));
    setInstanceLayout();
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(models.size()));
    glBindVertexArray(0);
    ++drawCalls;
  }

  // Sets in one program what holds for the whole frame, and leaves that program current. drawScene
  // calls it for the scene programs and drawSprites for the sprite program. A uniform that a
  // program lacks has location -1, which GL ignores, so one list serves them all. It also stores
  // the frame's fog, which setFogLine reads again whenever a material is set.
  void sceneUniforms(GLuint program, const FrameView& view, const Matrix4& viewProjection) {
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, viewProjection.m);
    const RenderSettings& s = *view.settings;
    const Vector3 eye = view.camera->transform().position();
    glUniform3f(glGetUniformLocation(program, "uCamera"), eye.x, eye.y, eye.z);
    glUniform4f(glGetUniformLocation(program, "uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b, 1);
    fogStart = s.fogStart;
    // At a reach of 1 the fog line gets to its full amount no later than the far plane, where
    // geometry is cut off.
    fogEnd = std::min(s.fogEnd, view.camera->farClipPlane());
    fogOn = s.fog;
    setFogLine(program, 1);
    glUniform1f(glGetUniformLocation(program, "uTime"), seconds);
    const Vector3 sun = view.sunDirection.normalized();
    glUniform3f(glGetUniformLocation(program, "uSunDirection"), sun.x, sun.y, sun.z);
    glUniform3f(glGetUniformLocation(program, "uSunColor"), view.sunColor.r, view.sunColor.g, view.sunColor.b);
    glUniform3f(glGetUniformLocation(program, "uAmbient"), s.ambient.r, s.ambient.g, s.ambient.b);
    glUniform1i(glGetUniformLocation(program, "uMainTex"), 0);
    glUniform1i(glGetUniformLocation(program, "uSecondTex"), 1);
    glUniform1i(glGetUniformLocation(program, "uTex"), 0);
  }

  /// The fog's amount as a line in the distance, for a surface whose fog lies `reach` times
  /// further off (below 1, unset, counts as 1).
  void setFogLine(GLuint program, float reach) const {
    constexpr float kMinFogDepth = 0.001f;
    // With fog from 100 to 300 and a reach of 1, the slope is 0.005 and the offset -0.5, which
    // gives 0 at 100 and 1 at 300. A reach of 2 halves the slope alone, giving 0 at 200 and 1 at
    // 600. The least depth avoids a division by zero when start and end meet, and keeps the slope
    // positive when they are swapped.
    const float depth = std::max(fogEnd - fogStart, kMinFogDepth);
    const float slope = fogOn ? 1 / (depth * std::max(reach, 1.0f)) : 0;
    const float offset = fogOn ? -fogStart / depth : 0;
    glUniform2f(glGetUniformLocation(program, "uFogLine"), slope, offset);
  }

  /// The off-screen target stretched over the window's w x h pixels. A blit is as fast as a
  /// shader's full-screen triangle under llvmpipe, and needs no program.
  void scaleUp(int w, int h) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, fboWidth, fboHeight, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Reading and drawing both go back to the window, so the interface drawn next lands there and
    // not in the small target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Does nothing while the target exists and its size stays the same. The depth part is a
  // renderbuffer, as it is neither sampled nor copied up. An incomplete target is logged, but
  // drawing goes on.
  void ensureTarget(int w, int h) {
    if (fbo && w == fboWidth && h == fboHeight) return;
    releaseTarget();
    fboWidth = w;
    fboHeight = h;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &fboColor);
    glBindTexture(GL_TEXTURE_2D, fboColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
    glGenRenderbuffers(1, &fboDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, fboDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log.error("Render: off-screen target incomplete");
  }

  void drawScene(const FrameView& view) {
    const Matrix4 vp = view.camera->viewProjection();
    const Frustum frustum = Frustum::fromViewProjection(vp);
    // Uniforms belong to a program, so each one is set up before drawing starts. The loop leaves
    // the last program current, and sceneProgram has to say so, or useMaterial could skip a switch
    // it needs.
    for (GLuint program : scenePrograms) sceneUniforms(program, view, vp);
    sceneProgram = scenePrograms.back();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    showFaces(Faces::Both);

    const Vector3 eye = view.camera->transform().position();
    // Also fills `transparent`, which is sorted and drawn further down, so it must run before that
    // pass.
    drawOpaque(view, eye);
    showFaces(Faces::Both);  // a height field is an open surface
    for (Terrain* t : view.terrains) {
      // A terrain without a material gets a plain one. The kind is passed on by hand, so even a
      // material with another shader name goes through the terrain program.
      Material fallback{std::string(shaders::kTerrain)};
      const Material& m = t->sharedMaterial() ? *t->sharedMaterial() : fallback;
      useMaterial(m, kTerrainKind);
      drawTerrainChunks(*t, frustum, view.camera->transform().position());
    }
    drawFigures(view);
    // Faded trees and water show their far side through the near one.
    showFaces(Faces::Both);

    // Farthest first, since blending needs what lies behind to be drawn already. The distance is
    // taken to the transform's position, not to the middle of the mesh.
    std::sort(transparent.begin(), transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
      return Vector3::distance(a->transform().position(), eye) > Vector3::distance(b->transform().position(), eye);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces still test against the opaque depth but write none of their own, so a near
    // one doesn't cut out surfaces or sprites drawn after it.
    glDepthMask(GL_FALSE);
    for (MeshRenderer* r : transparent) {
      useMaterial(*r->sharedMaterial());
      drawInstances(r->sharedMesh(), {r->transform().localToWorld()});
    }
    // Comes last because it makes the sprite program current without telling sceneProgram; the
    // start of the next drawScene brings the two in step again.
    drawSprites(view, vp);
    // glClear leaves the depth buffer untouched while the mask is off, so the next frame's clear
    // relies on this.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    transparent.clear();
    // Let go of the frame's meshes and materials now, so that a mesh freed before the next frame
    // has its GPU copy freed then.
    opaque.clear();
    keep.clear();
  }

  // `faces` starts as Both, which matches GL's initial state with culling off. Culling changed
  // elsewhere would make the early return wrong.
  void showFaces(Faces wanted) {
    if (wanted == faces) return;
    faces = wanted;
    if (wanted == Faces::Both) {
      glDisable(GL_CULL_FACE);
      return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our triangles run clockwise seen from the front; a mirroring transform turns them round.
    glFrontFace(wanted == Faces::Front ? GL_CW : GL_CCW);
  }

  /// Back faces of a closed mesh are hidden behind its front ones, so they are not drawn; an open
  /// mesh (a card, a plane, an open cab part) or a double-sided material shows both.
  void showFacesOf(const Mesh& mesh, const Material& material, bool mirrored) {
    const bool both = !mesh.closed() || material.doubleSided();
    showFaces(both ? Faces::Both : mirrored ? Faces::FrontMirrored : Faces::Front);
  }

  // The determinant of the upper 3x3 part, stored by columns. Scaling x by -1 makes it negative;
  // scaling both x and y by -1 only turns the mesh, and it stays positive. A flattened mesh, with
  // determinant 0, counts as not mirrored.
  static bool mirrors(const Matrix4& m) {
    const float* a = m.m;
    const float determinant = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
                              a[8] * (a[1] * a[6] - a[5] * a[2]);
    return determinant < 0;
  }

  /// Opaque renderers grouped by (mesh, material), one instanced call per group, groups and the
  /// instances in each nearest first: the depth test then spares most hidden pixels their shading.
  void drawOpaque(const FrameView& view, Vector3 eye) {
    for (MeshRenderer* r : view.meshes) {
      MaterialPtr m = r->sharedMaterial();
      MeshPtr mesh = r->sharedMesh();
      if (!m || !mesh) continue;
      if (m->transparent()) {
        transparent.push_back(r);
        continue;
      }
      const Matrix4 model = r->transform().localToWorld();
      // The squared distance to the middle of the mesh's bounds orders just as well as the
      // distance and needs no root. It is worked out before the mesh pointer is moved into the
      // item.
      const float distance = (model.multiplyPoint3x4(mesh->bounds().center) - eye).sqrMagnitude();
      opaque.push_back({std::move(mesh), m.get(), mirrors(model), distance, model});
      // The item refers to its material by raw pointer, so this list has to own the material until
      // the items are cleared.
      keep.push_back(std::move(m));
    }
    // Brings equal mesh, material and mirroring together, nearest first, so the first item of a
    // run carries its group's distance. Mirrored instances form a group of their own because the
    // winding is set per draw call.
    std::sort(opaque.begin(), opaque.end(), [](const OpaqueItem& a, const OpaqueItem& b) {
      return std::tie(a.mesh, a.material, a.mirrored, a.distance) <
             std::tie(b.mesh, b.material, b.mirrored, b.distance);
    });
    const auto sameGroup = [](const OpaqueItem& a, const OpaqueItem& b) {
      return a.mesh == b.mesh && a.material == b.material && a.mirrored == b.mirrored;
    };
    groups.clear();
    for (size_t i = 0; i < opaque.size(); ++i)
      if (i == 0 || !sameGroup(opaque[i], opaque[i - 1])) groups.push_back({opaque[i].distance, i});
    // Groups now go by their nearest item: one with squared distances 1 and 400 comes before one
    // with 4 and 9. The indices stay valid because `opaque` no longer changes.
    std::sort(groups.begin(), groups.end());
    for (const auto& [nearest, first] : groups) {
      models.clear();
      const OpaqueItem& head = opaque[first];
      for (size_t i = first; i < opaque.size() && sameGroup(opaque[i], head); ++i) models.push_back(opaque[i].model);
      useMaterial(*head.material);
      showFacesOf(*head.mesh, *head.material, head.mirrored);
      drawInstances(head.mesh, models);
    }
  }

  /// Only the chunks in view, nearest first, so the depth test spares the far ones' hidden pixels.
  void drawTerrainChunks(Terrain& terrain, const Frustum& frustum, Vector3 eye) {
    // Chunks are placed by the terrain's position alone; its rotation and scale play no part, in
    // the culling test and the draw alike.
    const Vector3 origin = terrain.transform().position();
    visibleChunks.clear();
    for (const MeshPtr& chunk : terrain.chunks()) {
      const Bounds local = chunk->bounds();
      const Bounds world{origin + local.center, local.extents};
      if (frustum.intersects(world)) visibleChunks.push_back({(world.center - eye).sqrMagnitude(), &chunk});
    }
    std::sort(visibleChunks.begin(), visibleChunks.end());
    const std::vector<Matrix4> place{Matrix4::translation(origin)};
    for (const auto& [distance, chunk] : visibleChunks) drawInstances(*chunk, place);
  }

  void drawFigures(const FrameView& view) {
    if (view.figures.empty()) return;
    static constexpr std::pair<Animator::Joint, Animator::Joint> kBones[] = {
        {Animator::Hips, Animator::Chest},          {Animator::Chest, Animator::Neck},
        {Animator::Neck, Animator::Head},           {Animator::LeftShoulder, Animator::RightShoulder},
        {Animator::LeftShoulder, Animator::LeftElbow}, {Animator::LeftElbow, Animator::LeftHand},
        {Animator::RightShoulder, Animator::RightElbow}, {Animator::RightElbow, Animator::RightHand},
        {Animator::LeftHip, Animator::RightHip},    {Animator::LeftHip, Animator::LeftKnee},
        {Animator::LeftKnee, Animator::LeftFoot},   {Animator::RightHip, Animator::RightKnee},
        {Animator::RightKnee, Animator::RightFoot},
    };
    std::vector<Matrix4> models;
    for (Animator* a : view.figures) {
      const float thick = kBoneThickness * a->scale();
      for (auto [from, to] : kBones) {
        const Vector3 p = a->joint(from), q = a->joint(to);
        const Vector3 d = q - p;
        const float length = d.magnitude();
        // Joints that coincide give no direction to look along.
        if (length < 1e-4f) continue;
        // lookRotation needs an up direction that isn't parallel to the bone, so a steep bone
        // takes forward instead.
        const Vector3 up = std::fabs(d.normalized().y) > 0.9f ? Vector3::forward() : Vector3::up();
        // A box centred between the joints, with its z axis stretched along the bone: joints at
        // heights 1 and 1.5 give a centre at 1.25 and a length of 0.5.
        models.push_back(Matrix4::trs((p + q) * 0.5f, Quaternion::lookRotation(d, up), {thick, thick, length}));
      }
      // The head is a block 2.2 times as thick as a bone, raised by one thickness above its joint:
      // at scale 1 its sides are scaled by 0.198. It turns with headForward, not with the neck.
      models.push_back(Matrix4::trs(a->joint(Animator::Head) + Vector3::up() * thick,
                                    Quaternion::lookRotation(a->headForward(), Vector3::up()), Vector3::one() * thick * 2.2f));
    }
    Material skin;
    skin.setColor(Color{0.35f, 0.45f, 0.7f, 1});
    useMaterial(skin);
    showFacesOf(*boneMesh, skin, false);
    // The bones and heads of all the figures share one instanced call, since they have the same
    // mesh and material.
    drawInstances(boneMesh, models);
  }

  // The quads go out in three batches, because mode and texture hold for a whole draw.
  // flushSprites empties v, so each batch starts with none of the last one's vertices.
  void drawSprites(const FrameView& view, const Matrix4& vp) {
    sceneUniforms(spriteProgram, view, vp);
    const Transform& eye = view.camera->transform();
    const Vector3 right = eye.right(), up = eye.up();
    const Vector2 fullUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<SpriteVertex> v;

    for (LineRenderer* line : view.lines) {
      const Vector3 a = line->worldPosition(0), b = line->worldPosition(1);
      // Perpendicular to both the line and the view towards it, so the ribbon turns its width to
      // the camera. A line from the origin to (0, 2, 0) seen from (0, 0, -5) gives (-10, 0, 0);
      // with a width of 0.2 the corners then lie 0.1 to either side in x.
      Vector3 side = Vector3::cross(b - a, eye.position() - a);
      // A line that points straight at the eye, or has no length, gives no sideways direction, so
      // the camera's right replaces it before normalizing.
      if (side.sqrMagnitude() < 1e-10f) side = right;
      side = side.normalized() * (line->width() * 0.5f);
      const Vector3 quad[4] = {a - side, a + side, b + side, b - side};
      pushQuad(v, quad, fullUv, line->color());
    }
    flushSprites(v, kTextured, whiteTexture);

    for (ParticleEmitter* emitter : view.particles) {
      for (const auto& p : emitter->particles()) {
        Color c = emitter->color();
        // Fades evenly with age: at age 1 of a lifetime of 4, the alpha is three quarters of the
        // emitter's.
        c.a *= 1 - p.age / p.lifetime;
        const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vector3 quad[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        pushQuad(v, quad, fullUv, c);
      }
    }
    flushSprites(v, kPuff, whiteTexture);

    for (TextMesh* text : view.texts) worldText(v, *text);
    // Only world text needs the glyphs' own texture; the overlays read them from the UI atlas.
    if (!v.empty()) flushSprites(v, kGlyphs, glyphTexture());
  }

  void worldText(std::vector<SpriteVertex>& v, const TextMesh& text) {
    // A characterSize of 0.48 makes one glyph pixel 0.01 long in the world.
    const float metresPerPixel = text.characterSize() / static_cast<float>(kTextMeshPixels);
    const float width = atlas.measure(text.text(), kTextMeshPixels);
    const Transform& t = text.transform();
    const Vector3 right = t.right(), up = t.up();
    // The pen starts on the baseline, half the text's width to the left and 0.35 of the glyph size
    // down, so the text sits about centred on its transform. A width of 100 pixels at 0.01 each
    // starts 0.5 to the left and 0.168 down. Directions come from the transform, so the text
    // doesn't turn to the camera.
    Vector3 pen = t.position() - right * (width * 0.5f * metresPerPixel) - up * (kTextMeshPixels * 0.35f * metresPerPixel);
    constexpr float kAtlas = GlyphAtlas::kAtlasSize;
    for (char32_t c : decodeUtf8(text.text())) {
      const GlyphAtlas::Glyph* g = atlas.glyph(c, kTextMeshPixels);
      // A character without a glyph is left out and doesn't move the pen.
      if (!g) continue;
      const Vector3 x0 = pen + right * (static_cast<float>(g->bearingX) * metresPerPixel);
      // Heights count from the baseline: a bearingY of 30 with a height of 34 puts the top 30
      // pixels above it and the bottom 4 below.
      const Vector3 y1 = up * (static_cast<float>(g->bearingY) * metresPerPixel);
      const Vector3 y0 = up * (static_cast<float>(g->bearingY - g->height) * metresPerPixel);
      const Vector3 w = right * (static_cast<float>(g->width) * metresPerPixel);
      const Vector3 quad[4] = {x0 + y0, x0 + w + y0, x0 + w + y1, x0 + y1};
      const float u0 = static_cast<float>(g->x) / kAtlas, u1 = static_cast<float>(g->x + g->width) / kAtlas;
      const float v0 = static_cast<float>(g->y) / kAtlas, v1 = static_cast<float>(g->y + g->height) / kAtlas;
      // Atlas rows run downwards, so the quad's lower corners take v1, the larger row, and its
      // upper ones v0.
      const Vector2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      pushQuad(v, quad, uv, text.color());
      pen += right * (g->advance * metresPerPixel);
    }
  }

  // Needs spriteProgram to be current, as glUniform acts on the program in use. The data is
  // written before the layout is set, because the attribute pointers keep the buffer bound at that
  // moment.
  void flushSprites(std::vector<SpriteVertex>& v, int mode, GLuint tex) {
    if (v.empty()) return;
    glUniform1i(glGetUniformLocation(spriteProgram, "uMode"), mode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(spriteVao);
    stream.write(v.data(), v.size() * sizeof(SpriteVertex));
    setSpriteLayout();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    glBindVertexArray(0);
    ++drawCalls;
    v.clear();
  }
};

GlRenderer::GlRenderer(Window& window, Log& log) : impl_(std::make_unique<Impl>(window, log)) {}
GlRenderer::~GlRenderer() = default;

int GlRenderer::width() const { return impl_->window.width(); }
int GlRenderer::height() const { return impl_->window.height(); }
int GlRenderer::drawCalls() const { return impl_->drawCalls; }
size_t GlRenderer::gpuMeshCount() const { return impl_->meshes.size(); }
void GlRenderer::setUiEnabled(bool enabled) { impl_->uiEnabled = enabled; }

// Keeps the list sorted by layer, so drawFrame can simply walk it. upper_bound lands after equal
// layers: adding 2 to 1, 2, 3 puts it between the 2 and the 3, and overlays of one layer draw in
// the order they were added.
void GlRenderer::addOverlay(OverlayDraw draw, OverlayLayer layer) {
  auto& list = impl_->overlays;
  const auto after = std::upper_bound(list.begin(), list.end(), layer,
                                      [](OverlayLayer l, const Impl::Overlay& o) { return l < o.layer; });
  list.insert(after, Impl::Overlay{layer, std::move(draw)});
}
void GlRenderer::finish() { glFinish(); }

void GlRenderer::drawFrame(World& world, const FrameView& view) {
  Impl& g = *impl_;
  g.drawCalls = 0;
  // Must come before this frame's first stream write, or the writes would go on filling the last
  // frame's list.
  g.stream.nextFrame();
  g.seconds = static_cast<float>(world.time().time);
  g.releaseDroppedTextures();
  g.releaseDroppedMeshes();
  // A minimised window can report a size of 0; at least 1 keeps the target and the scaling valid.
  const int w = std::max(1, width()), h = std::max(1, height());
  const float scale = view.settings ? std::clamp(view.settings->renderScale, kMinRenderScale, 1.0f) : 1.0f;
  // Rounded to the nearest pixel: 1366 at a scale of 0.75 is 1024.5, which becomes 1025.
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  // At full scale, or with no scene to draw, the window is drawn into straight away: copying
  // every pixel up costs about a third of a full-screen pass.
  const bool scene = view.camera && view.settings;
  const bool direct = !scene || (sw == w && sh == h);
  if (direct)
    g.releaseTarget();
  else
    g.ensureTarget(sw, sh);
  glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : g.fbo);
  glViewport(0, 0, sw, sh);
  const Color sky = view.camera ? view.camera->backgroundColor() : Color::black();
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (scene) g.drawScene(view);

  if (!direct) g.scaleUp(w, h);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The user interface is submitted first and the overlays follow by layer. They share one batch,
  // and its draw calls are added to the scene's once it ends.
  g.overlay->begin();
  if (g.uiEnabled) g.ui.draw(world, *g.overlay);
  for (auto& overlay : g.overlays) overlay.draw(world, *g.overlay);
  g.drawCalls += g.overlay->end();
  glDisable(GL_BLEND);
}

// Repeats just the scaling copy of the last frame. After a frame drawn straight into the window
// there is no target, and this does nothing.
void GlRenderer::drawScaleUpCopy() {
  if (impl_->fbo) impl_->scaleUp(std::max(1, width()), std::max(1, height()));
}

// Fills the window with one terrain-shaded quad. There is no FrameView here, so the uniforms it
// needs are set by hand, and those it doesn't touch keep the values an earlier frame gave them.
void GlRenderer::drawFullScreenTerrainQuad() {
  Impl& g = *impl_;
  g.stream.nextFrame();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width(), height());
  glDisable(GL_DEPTH_TEST);
  g.sceneProgram = g.scenePrograms[kTerrainKind];
  glUseProgram(g.sceneProgram);
  // The plane lies on XZ; turn it to face the clip-space viewer and stretch it over the screen.
  const Matrix4 toScreen = Matrix4::rotation(Quaternion::euler(-90, 0, 0));
  // The model matrix alone puts the plane into clip space, where x and y run from -1 to 1, so no
  // view or projection is wanted.
  glUniformMatrix4fv(glGetUniformLocation(g.sceneProgram, "uViewProjection"), 1, GL_FALSE, Matrix4::identity().m);
  // useMaterial passes these to setFogLine; a reach of 1 or less then gives a slope of 1 and an
  // offset of 0.
  g.fogStart = 0;
  g.fogEnd = 1;
  g.fogOn = true;
  glUniform1i(glGetUniformLocation(g.sceneProgram, "uMainTex"), 0);
  glUniform1i(glGetUniformLocation(g.sceneProgram, "uSecondTex"), 1);
  Material terrain{std::string(shaders::kTerrain)};
  g.useMaterial(terrain);
  g.drawInstances(g.quadMesh, {toScreen});
}

// Reads the window's back buffer, so call it after drawFrame and before the buffers are swapped;
// after a swap its contents are undefined.
std::vector<uint8_t> GlRenderer::readPixels() {
  const int w = width(), h = height();
  std::vector<uint8_t> raw(static_cast<size_t>(w * h * kRgba)), flipped(raw.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  const size_t row = static_cast<size_t>(w * kRgba);
  // GL's first row is the lowest one, while pictures start at the top: with a height of 3, output
  // row 0 comes from raw row 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(&raw[static_cast<size_t>(h - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
  // Blending writes alpha into the window too, which would make parts of the picture see-through,
  // so each pixel is set opaque.
  for (size_t i = 3; i < flipped.size(); i += kRgba) flipped[i] = 255;
  return flipped;
}

// Takes the picture through readPixels, so the same timing before the swap applies. A failed write
// is logged and returns false.
bool GlRenderer::saveScreenshot(const std::filesystem::path& file) {
  if (!writePng(file, width(), height(), readPixels())) {
    impl_->log.error("Render: cannot write screenshot '" + file.string() + "'");
    return false;
  }
  impl_->log.info("Render: screenshot " + file.string());
  return true;
}

}  // namespace th
