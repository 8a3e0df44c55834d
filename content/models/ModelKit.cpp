#include <map>
#include <memory>

#include "content/models/Models.h"
#include "content/models/Shapes.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/render/TextureLibrary.h"

namespace content::models {

struct ModelKit::Store {
  std::map<std::string, th::MeshPtr> meshes;
  std::map<std::string, th::MaterialPtr> materials;
  std::unique_ptr<th::TextureLibrary> ownTextures;
};

ModelKit::ModelKit(th::World& world) : world_(world), store_(std::make_unique<Store>()) {}
// Defined here because destroying the unique_ptr needs the complete Store, which the header only
// declares.
ModelKit::~ModelKit() = default;

ModelKit& ModelKit::of(th::World& world) { return th::singletonSystem<ModelKit>(world, world); }

th::MeshPtr ModelKit::mesh(const std::string& name) {
  // Looking up a new name inserts a null slot, which the next line fills; map references stay
  // valid across later insertions.
  auto& slot = store_->meshes[name];
  if (!slot) slot = makeMesh(name);
  return slot;
}

th::MaterialPtr ModelKit::material(const std::string& name) {
  auto& slot = store_->materials[name];
  if (!slot) slot = makeMaterial(name);
  return slot;
}

th::TexturePtr ModelKit::texture(const std::string& name) {
  // The world's library is looked up on each call, so one added later takes over for materials
  // made after it.
  if (auto* library = world_.findSystem<th::TextureLibrary>()) return library->get(name);
  if (!store_->ownTextures)
    store_->ownTextures = std::make_unique<th::TextureLibrary>(th::TextureLibrary::defaultFolder(), world_.log());
  return store_->ownTextures->get(name);
}

th::MeshPtr ModelKit::makeMesh(const std::string& name) {
  th::MeshPtr made = shapes::make(name);
  if (!made) {
    world_.log().error("Models: no model part '" + name + "'; drawing a box");
    made = th::Mesh::cube();
  }
  return made;
}

th::MaterialPtr ModelKit::makeMaterial(const std::string& name) {
  const shapes::MaterialLook look = shapes::look(name);
  if (!look.known) world_.log().error("Models: no material '" + name + "'; using plain lit grey");
  auto m = std::make_shared<th::Material>(look.shader, name);
  m->setColor(look.color);
  if (!look.texture.empty()) m->setMainTexture(texture(look.texture));
  if (!look.secondTexture.empty()) m->setTexture(th::props::kMudTex, texture(look.secondTexture));
  m->setTextureScale(look.textureScale);
  // Starts the tyre at the clean end of the blend.
  if (look.shader == th::shaders::kTyre) m->setFloat(th::props::kBlend, 0);
  return m;
}

}  // namespace content::models
