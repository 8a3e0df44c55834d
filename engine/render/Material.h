#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace th {

/// Shader names the GL backend knows; any other name draws as Lit.
namespace shaders {
inline constexpr std::string_view kLit = "Lit";
inline constexpr std::string_view kUnlit = "Unlit";
/// Lit with _MainTex and _MudTex mixed by "_Blend" (0 clean .. 1 muddy).
inline constexpr std::string_view kTyre = "Tyre";
inline constexpr std::string_view kTerrain = "Terrain";
/// Alpha-blended, gently waving; colour alpha sets the opacity.
inline constexpr std::string_view kWater = "Water";
/// Colour alpha fades the object out (trees faded near the camera).
inline constexpr std::string_view kTransparent = "Transparent";
}  // namespace shaders

/// Property names the game sets on materials.
namespace props {
inline constexpr std::string_view kColor = "_Color";
inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kMudTex = "_MudTex";
inline constexpr std::string_view kBlend = "_Blend";
inline constexpr std::string_view kSnowAmount = "_SnowAmount";
inline constexpr std::string_view kSnowColor = "_SnowColor";
/// Fog reaches this surface only at this many times the scene's fog distances (unset: 1), for
/// landmarks that must read through the haze.
inline constexpr std::string_view kFogReach = "_FogReach";
}  // namespace props

/// How a surface is drawn: a shader name, a colour, named floats, colours and textures.
class Material {
public:
  explicit Material(std::string shader = std::string(shaders::kLit), std::string name = "Material");

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void setShader(std::string shader) { shader_ = std::move(shader); }

  /// The "_Color" property.
  Color color() const { return getColor(props::kColor); }
  void setColor(Color color) { setColor(props::kColor, color); }
  TexturePtr mainTexture() const { return getTexture(props::kMainTex); }
  void setMainTexture(TexturePtr texture) { setTexture(props::kMainTex, std::move(texture)); }
  /// Tiling of the main texture (repeats per uv unit).
  Vector2 textureScale() const { return textureScale_; }
  void setTextureScale(Vector2 scale) { textureScale_ = scale; }

  /// A named float; 0 when unset.
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  bool hasFloat(std::string_view name) const;
  /// A named colour; white when unset.
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, Color value);
  bool hasColor(std::string_view name) const;
  TexturePtr getTexture(std::string_view name) const;
  void setTexture(std::string_view name, TexturePtr texture);

  /// Both faces drawn even on a closed mesh, for a surface the camera may be inside; an open
  /// mesh always shows both.
  bool doubleSided() const { return doubleSided_; }
  void setDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

  /// Drawn after the opaque pass with alpha blending (water, faded trees, colour alpha below 1).
  bool transparent() const;
  /// A fresh copy the caller owns (its name gets " (Instance)").
  std::shared_ptr<Material> instance() const;

private:
  std::string name_;
  std::string shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
  Vector2 textureScale_ = Vector2::one();
  bool doubleSided_ = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace th
