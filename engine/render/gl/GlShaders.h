#pragma once

// GLSL 3.30 core sources of the backend's programs.
namespace th::glsl {

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform float uTime;
uniform int uKind;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  if (uKind == 3) world.y += 0.04 * sin(world.x * 0.7 + uTime * 1.5) * cos(world.z * 0.6 + uTime);
  vWorld = world.xyz;
  vNormal = mat3(aModel) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// uKind: 0 lit, 1 unlit, 2 terrain, 3 water, 4 tyre.
inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform int uKind;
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
uniform vec3 uCamera;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  vec2 uv = vUv * uTexScale;
  vec4 base;
  if (uKind == 2) {
    vec4 grass = texture(uMainTex, uv * 0.25);
    vec4 dirt = texture(uSecondTex, uv * 0.3);
    base = mix(grass, dirt, vColor.a) * vec4(vColor.rgb, 1.0) * uColor;
  } else if (uKind == 4) {
    base = mix(texture(uMainTex, uv), texture(uSecondTex, uv), clamp(uBlend, 0.0, 1.0)) * uColor;
  } else {
    base = texture(uMainTex, uv) * uColor * vColor;
  }
  float snow = clamp(uSnowAmount, 0.0, 1.0) * smoothstep(0.2, 0.7, n.y);
  base.rgb = mix(base.rgb, uSnowColor.rgb, snow);
  vec3 lit = base.rgb;
  if (uKind != 1) {
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    lit = base.rgb * (uAmbient + uSunColor * diffuse);
    if (uKind == 3) {
      vec3 toEye = normalize(uCamera - vWorld);
      vec3 h = normalize(toEye - uSunDirection);
      lit += uSunColor * pow(max(dot(n, h), 0.0), 64.0) * 0.6;
    }
  }
  if (uFog != 0) {
    float d = distance(uCamera, vWorld);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    lit = mix(lit, uFogColor.rgb, f);
  }
  outColor = vec4(lit, base.a);
}
)";

// Lines, particles and 3D text: coloured, optionally textured, fogged quads already in world space.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uMode: 0 rgba texture, 1 soft round puff, 2 glyph atlas (red channel is coverage).
inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform int uMode;
uniform vec3 uCamera;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 outColor;
void main() {
  vec4 c = vColor;
  if (uMode == 0) c *= texture(uTex, vUv);
  else if (uMode == 1) c.a *= smoothstep(1.0, 0.3, length(vUv * 2.0 - 1.0));
  else c.a *= texture(uTex, vUv).r;
  if (uFog != 0) {
    float d = distance(uCamera, vWorld);
    c.rgb = mix(c.rgb, uFogColor.rgb, clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));
  }
  if (c.a <= 0.002) discard;
  outColor = c;
}
)";

// Screen overlays in pixels, (0, 0) bottom-left.
inline constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 outColor;
void main() {
  vec4 c = vColor;
  if (uMode == 0) c *= texture(uTex, vUv);
  else c.a *= texture(uTex, vUv).r;
  outColor = c;
}
)";

}  // namespace th::glsl
