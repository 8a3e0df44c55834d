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

// Distance fog between uFogRange.x and uFogRange.y metres from the camera, uFogReach times
// further for a surface that asks for it (0, unset, counts as 1).
inline constexpr const char* kFog = R"(uniform vec3 uCamera;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
uniform float uFogReach;
vec3 fogged(vec3 rgb, vec3 world) {
  if (uFog == 0) return rgb;
  float d = distance(uCamera, world) / max(uFogReach, 1.0);
  return mix(rgb, uFogColor.rgb, clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));
}
)";

// The coloured, textured quads of sprites.
inline constexpr const char* kQuadInputs = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
)";

inline constexpr const char* kSceneVertexMain = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// Water swell: height in metres, ripples per metre along x and z, speed along x.
const float kSwellHeight = 0.04;
const vec2 kSwellFrequency = vec2(0.7, 0.6);
const float kSwellSpeed = 1.5;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  if (uKind == 3)
    world.y += kSwellHeight * sin(world.x * kSwellFrequency.x + uTime * kSwellSpeed) *
               cos(world.z * kSwellFrequency.y + uTime);
  vWorld = world.xyz;
  vNormal = mat3(aModel) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// uKind: 0 lit, 1 unlit, 2 terrain, 3 water, 4 tyre.
inline constexpr const char* kSceneFragmentMain = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uSecondTex;
uniform vec2 uTexScale;
uniform float uBlend;
uniform float uSnowAmount;
uniform vec4 uSnowColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 outColor;
// Terrain tiling of the grass and dirt layers.
const float kGrassTiling = 0.25;
const float kDirtTiling = 0.3;
// Snow settles on faces whose normal points up between these heights.
const vec2 kSnowSlope = vec2(0.2, 0.7);
const float kWaterShininess = 64.0;
const float kWaterSpecular = 0.6;
void main() {
  vec3 n = normalize(vNormal);
  vec2 uv = vUv * uTexScale;
  vec4 base;
  if (uKind == 2) {
    vec4 grass = texture(uMainTex, uv * kGrassTiling);
    vec4 dirt = texture(uSecondTex, uv * kDirtTiling);
    base = mix(grass, dirt, vColor.a) * vec4(vColor.rgb, 1.0) * uColor;
  } else if (uKind == 4) {
    base = mix(texture(uMainTex, uv), texture(uSecondTex, uv), clamp(uBlend, 0.0, 1.0)) * uColor;
  } else {
    base = texture(uMainTex, uv) * uColor * vColor;
  }
  float snow = clamp(uSnowAmount, 0.0, 1.0) * smoothstep(kSnowSlope.x, kSnowSlope.y, n.y);
  base.rgb = mix(base.rgb, uSnowColor.rgb, snow);
  vec3 lit = base.rgb;
  if (uKind != 1) {
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    lit = base.rgb * (uAmbient + uSunColor * diffuse);
    if (uKind == 3) {
      vec3 toEye = normalize(uCamera - vWorld);
      vec3 h = normalize(toEye - uSunDirection);
      lit += uSunColor * pow(max(dot(n, h), 0.0), kWaterShininess) * kWaterSpecular;
    }
  }
  outColor = vec4(fogged(lit, vWorld), base.a);
}
)";

// Lines, particles and 3D text: coloured, optionally textured, fogged quads already in world space.
inline constexpr const char* kSpriteVertexMain = R"(uniform mat4 uViewProjection;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uMode: 0 rgba texture, 1 soft round puff, 2 glyph atlas (red channel is coverage).
inline constexpr const char* kSpriteFragmentMain = R"(in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform int uMode;
out vec4 outColor;
void main() {
  vec4 c = vColor;
  if (uMode == 0) c *= texture(uTex, vUv);
  else if (uMode == 1) c.a *= smoothstep(1.0, 0.3, length(vUv * 2.0 - 1.0));
  else c.a *= texture(uTex, vUv).r;
  c.rgb = fogged(c.rgb, vWorld);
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
// kinds' branches, which a software rasterizer would otherwise pay for at every pixel.
inline constexpr const char* kSceneKinds[] = {"const int uKind = 0;\n", "const int uKind = 1;\n",
                                              "const int uKind = 2;\n", "const int uKind = 3;\n",
                                              "const int uKind = 4;\n"};
inline constexpr const char* kSpriteVertex[] = {kVersion, kQuadInputs, kSpriteVertexMain};
inline constexpr const char* kSpriteFragment[] = {kVersion, kFog, kSpriteFragmentMain};
inline constexpr const char* kOverlayVertex[] = {kVersion, kOverlayVertexMain};
inline constexpr const char* kOverlayFragment[] = {kVersion, kOverlayFragmentMain};

}  // namespace th::glsl
