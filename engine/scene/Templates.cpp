#include "engine/scene/Templates.h"

#include "engine/core/World.h"

namespace th {

void Templates::add(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }

GameObject* Templates::prototype(std::string_view path) {
  if (auto it = prototypes_.find(path); it != prototypes_.end() && it->second) return it->second.get();
  auto builder = builders_.find(path);
  if (builder == builders_.end()) {
    world_.log().error("Templates: no template registered at \"" + std::string(path) + "\"");
    return nullptr;
  }
  std::string name{path};
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  World::CreationBatch batch(world_);
  world_.setBuildingSceneId(kPrototypeScene);
  GameObject& root = world_.createObject(name);
  try {
    builder->second(world_, root);
  } catch (const std::exception& e) {
    world_.log().error("Templates: building \"" + std::string(path) + "\" failed: " + e.what());
  }
  world_.clearBuildingSceneId();
  prototypes_[std::string(path)] = Ref<GameObject>(root);
  return &root;
}

GameObject* Templates::resolve(const Template& t) {
  if (t.object) return t.object.get();
  if (t.path.empty()) return nullptr;
  return prototype(t.path);
}

GameObject* Templates::instantiate(const Template& t, Vector3 position, Quaternion rotation) {
  GameObject* source = resolve(t);
  return source ? &world_.instantiate(*source, position, rotation) : nullptr;
}

GameObject* Templates::instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  GameObject* source = resolve(t);
  return source ? &world_.instantiate(*source, parent, worldPositionStays) : nullptr;
}

}  // namespace th
