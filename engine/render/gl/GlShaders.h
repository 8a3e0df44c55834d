#pragma once

// GLSL sources of the backend's programs, for 3.30 core on the desktop and ES 3.00 in the page
// (WebGL 2). Each program stage is a list of pieces the driver joins in order, so the version
// line, the fog and the quad inputs are written once.
namespace th::glsl {

#ifdef __EMSCRIPTEN__
// GLSL ES has no default float precision in fragment shaders; highp matches the desktop's.
inline constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kVersion = "#version 330 core\n";
#endif

// Distance fog: its amount is distance * uFogLine.x + uFogLine.y clamped to [0, 1], the line
// worked out on the CPU from the fog's start and end and the surface's reach ((0, 0): no fog).
inline constexpr const char* kFog = R"(uniform vec4 uFogColor;
uniform vec2 uFogLine;
vec3 fogged(vec3 rgb, float distance) {
  return mix(rgb, uFogColor.rgb, clamp(distance * uFogLine.x + uFogLine.y, 0.0, 1.0));
}
)";

// The coloured, textured quads of sprites.
inline constexpr const char* kQuadInputs = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
)";

// What changes linearly across a triangle, or is the same at its three corners on our faceted
// meshes (the sun's light, the snow), is worked out here once per corner rather than per pixel.
inline constexpr const char* kSceneVertexMain = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec3 uCamera;
uniform vec4 uColor;
uniform vec2 uTexScale;
uniform float uSnowAmount;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec3 vToEye;
out vec3 vNormal;
out vec2 vUv;
out vec2 vSecondUv;
out vec4 vTint;
out float vDirt;
out vec3 vLight;
out float vSnow;
// Water swell: height in metres, ripples per metre along x and z, speed along x.
const float kSwellHeight = 0.04;
const vec2 kSwellFrequency = vec2(0.7, 0.6);
const float kSwellSpeed = 1.5;
// Terrain tiling of the grass and dirt layers.
const float kGrassTiling = 0.25;
const float kDirtTiling = 0.3;
// Snow settles on faces whose normal points up between these heights.
const vec2 kSnowSlope = vec2(0.2, 0.7);
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  if (uKind == 3)
    world.y += kSwellHeight * sin(world.x * kSwellFrequency.x + uTime * kSwellSpeed) *
               cos(world.z * kSwellFrequency.y + uTime);
  vec3 n = normalize(mat3(aModel) * aNormal);
  vNormal = n;
  vToEye = uCamera - world.xyz;
  vec2 uv = aUv * uTexScale;
  vUv = uKind == 2 ? uv * kGrassTiling : uv;
  vSecondUv = uKind == 2 ? uv * kDirtTiling : uv;
  // The terrain's vertex alpha weighs its dirt layer; the tyre has no vertex colours.
  vTint = uKind == 2 ? vec4(aColor.rgb, 1.0) * uColor : uKind == 4 ? uColor : aColor * uColor;
  vDirt = aColor.a;
  vLight = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
  vSnow = clamp(uSnowAmount, 0.0, 1.0) * smoothstep(kSnowSlope.x, kSnowSlope.y, n.y);
  gl_Position = uViewProjection * world;
}
)";

// uKind: 0 lit, 1 unlit, 2 terrain, 3 water, 4 tyre.
inline constexpr const char* kSceneFragmentMain = R"(in vec3 vToEye;
in vec3 vNormal;
in vec2 vUv;
in vec2 vSecondUv;
in vec4 vTint;
in float vDirt;
in vec3 vLight;
in float vSnow;
uniform sampler2D uMainTex;
uniform sampler2D uSecondTex;
uniform float uBlend;
uniform vec4 uSnowColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 outColor;
const float kWaterShininess = 64.0;
const float kWaterSpecular = 0.6;
void main() {
  vec4 base = vTint;
  if (uKind == 2) {
    // Most of the field has no track on it: its pixels skip the dirt layer's sample. The slopes
    // of its coordinates are taken outside the branch, where every pixel of a quad is present.
    vec2 dirtX = dFdx(vSecondUv), dirtY = dFdy(vSecondUv);
    vec4 ground = texture(uMainTex, vUv);
    if (vDirt > 0.0) ground = mix(ground, textureGrad(uSecondTex, vSecondUv, dirtX, dirtY), vDirt);
    base *= ground;
  } else if (uKind == 4) {
    base *= mix(texture(uMainTex, vUv), texture(uSecondTex, vUv), uBlend);
  } else if (kTextured) {
    base *= texture(uMainTex, vUv);
  }
  vec3 lit = mix(base.rgb, uSnowColor.rgb, vSnow);
  if (uKind != 1) lit *= vLight;
  if (uKind == 3) {
    // The highlight is too sharp to spread from the corners.
    vec3 h = normalize(normalize(vToEye) - uSunDirection);
    lit += uSunColor * pow(max(dot(normalize(vNormal), h), 0.0), kWaterShininess) * kWaterSpecular;
  }
  outColor = vec4(fogged(lit, length(vToEye)), base.a);
}
)";

// Lines, particles and 3D text: coloured, optionally textured, fogged quads already in world space.
inline constexpr const char* kSpriteVertexMain = R"(uniform mat4 uViewProjection;
uniform vec3 uCamera;
out vec3 vToEye;
void main() {
  vUv = aUv;
  vColor = aColor;
  vToEye = uCamera - aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uMode: 0 rgba texture, 1 soft round puff, 2 glyph atlas (red channel is coverage).
inline constexpr const char* kSpriteFragmentMain = R"(in vec2 vUv;
in vec4 vColor;
in vec3 vToEye;
uniform sampler2D uTex;
uniform int uMode;
out vec4 outColor;
void main() {
  vec4 c = vColor;
  if (uMode == 0) c *= texture(uTex, vUv);
  else if (uMode == 1) c.a *= smoothstep(1.0, 0.3, length(vUv * 2.0 - 1.0));
  else c.a *= texture(uTex, vUv).r;
  c.rgb = fogged(c.rgb, length(vToEye));
  if (c.a <= 0.002) discard;
  outColor = c;
}
)";

// Screen overlays in pixels, (0, 0) bottom-left, sampled from a layer of a texture array with
// the lookup clamped to the picture's own texels, so that pictures packed side by side never
// bleed into each other.
inline constexpr const char* kOverlayVertexMain = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aUvLayer;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aClamp;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vLayer;
flat out vec4 vClamp;
void main() {
  vUv = aUvLayer.xy;
  vLayer = aUvLayer.z;
  vColor = aColor;
  vClamp = aClamp;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragmentMain = R"(in vec2 vUv;
in vec4 vColor;
flat in float vLayer;
flat in vec4 vClamp;
uniform highp sampler2DArray uTex;
out vec4 outColor;
void main() {
  outColor = vColor * texture(uTex, vec3(clamp(vUv, vClamp.xy, vClamp.zw), vLayer));
}
)";

// uKind of the scene programs, one program per kind: a constant lets the compiler drop the other
// kinds' branches, which a software rasterizer would otherwise pay for at every pixel. Lit and
// unlit surfaces without a texture have programs of their own that sample none.
inline constexpr const char* kSceneKinds[] = {"const int uKind = 0;\nconst bool kTextured = true;\n",
                                              "const int uKind = 1;\nconst bool kTextured = true;\n",
                                              "const int uKind = 2;\nconst bool kTextured = true;\n",
                                              "const int uKind = 3;\nconst bool kTextured = true;\n",
                                              "const int uKind = 4;\nconst bool kTextured = true;\n",
                                              "const int uKind = 0;\nconst bool kTextured = false;\n",
                                              "const int uKind = 1;\nconst bool kTextured = false;\n"};
inline constexpr const char* kSpriteVertex[] = {kVersion, kQuadInputs, kSpriteVertexMain};
inline constexpr const char* kSpriteFragment[] = {kVersion, kFog, kSpriteFragmentMain};
inline constexpr const char* kOverlayVertex[] = {kVersion, kOverlayVertexMain};
inline constexpr const char* kOverlayFragment[] = {kVersion, kOverlayFragmentMain};

}  // namespace th::glsl
