#pragma once
// The recipes behind ModelKit; not for use outside content/models.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace content::models::shapes {

/// A model part's mesh by name ("Truck/Cab", "Pine/Foliage", "Rock/2" ...); null when unknown.
th::MeshPtr make(std::string_view name);

/// How a named material looks.
struct MaterialLook {
  bool known = false;
  std::string shader;
  th::Color color = th::Color::white();
  std::string texture;
  /// The "_MudTex" texture (tyres).
  std::string secondTexture;
  th::Vector2 textureScale = th::Vector2::one();
};
MaterialLook look(std::string_view name);

}  // namespace content::models::shapes
