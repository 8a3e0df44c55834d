/*
 * Stores a surface's properties in name-keyed maps, with fallbacks for unset names, and decides
 * from shader and colour whether it must be blended.
 */
#include "engine/render/Material.h"

namespace th {
namespace {
constexpr float kOpaqueAlpha = 0.999f;
}

Material::Material(std::string shader, std::string name) : name_(std::move(name)), shader_(std::move(shader)) {}

float Material::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
// The lookups search by string_view without building a string, but an entry needs a key of its
// own.
void Material::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
bool Material::hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

Color Material::getColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}
void Material::setColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }
bool Material::hasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

TexturePtr Material::getTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}
void Material::setTexture(std::string_view name, TexturePtr texture) { textures_[std::string(name)] = std::move(texture); }

bool Material::transparent() const {
  // An unset colour reads as white with alpha 1, so it counts as opaque; the 0.999 limit lets an
  // alpha a rounding error below 1 stay opaque too.
  return shader_ == shaders::kWater || shader_ == shaders::kTransparent || color().a < kOpaqueAlpha;
}

std::shared_ptr<Material> Material::instance() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

}  // namespace th
