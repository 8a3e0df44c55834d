#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"

namespace th {

namespace {
constexpr float kPreparedProgress = 0.9f;
}

int SceneManager::addScene(std::string name, Builder builder) {
  scenes_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::sceneName(int buildIndex) const {
  static const std::string none;
  return buildIndex >= 0 && buildIndex < sceneCount() ? scenes_[buildIndex].name : none;
}

bool SceneManager::validIndex(int buildIndex, std::string_view what) const {
  if (buildIndex >= 0 && buildIndex < sceneCount()) return true;
  world_.log().error("SceneManager: cannot load " + std::string(what) + ": not in the build list (" +
                     std::to_string(sceneCount()) + " scenes)");
  return false;
}

void SceneManager::loadScene(std::string_view name) {
  int index = buildIndexOf(name);
  if (validIndex(index, "scene \"" + std::string(name) + "\"")) pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
  if (validIndex(buildIndex, "build position " + std::to_string(buildIndex))) pending_ = buildIndex;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
  int index = buildIndexOf(name);
  if (!validIndex(index, "scene \"" + std::string(name) + "\"")) return std::make_shared<AsyncLoad>();
  return loadSceneAsync(index);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
  auto load = std::make_shared<AsyncLoad>();
  if (!validIndex(buildIndex, "build position " + std::to_string(buildIndex))) return load;
  async_ = load;
  asyncIndex_ = buildIndex;
  asyncFrames_ = 0;
  return load;
}

void SceneManager::subscribeSceneLoaded(const Object& owner, LoadedHandler handler) {
  loadedSubscribers_.push_back({owner.liveness(), std::move(handler)});
}

void SceneManager::endOfFrame(World&) {
  if (pending_) {
    int index = *pending_;
    pending_.reset();
    activate(index);
    return;
  }
  if (!async_) return;
  if (asyncFrames_ < kPrepareFrames) {
    ++asyncFrames_;
    async_->progress = kPreparedProgress * static_cast<float>(asyncFrames_) / kPrepareFrames;
    return;
  }
  if (!async_->allowSceneActivation) return;
  auto load = std::move(async_);
  activate(asyncIndex_);
  load->progress = 1.0f;
  load->isDone = true;
}

void SceneManager::activate(int buildIndex) {
  world_.destroyScene(active_.handle);
  active_ = SceneInfo{nextHandle_++, buildIndex, scenes_[buildIndex].name, false};
  world_.setActiveSceneId(active_.handle);
  {
    World::CreationBatch batch(world_);
    world_.setBuildingSceneId(active_.handle);
    try {
      scenes_[buildIndex].builder(world_);
    } catch (const std::exception& e) {
      world_.log().error("SceneManager: building scene \"" + active_.name + "\" failed: " + e.what());
    }
    world_.clearBuildingSceneId();
  }
  active_.isLoaded = true;
  world_.log().info("Scene loaded: " + active_.name + " (build position " + std::to_string(buildIndex) + ")");
  std::vector<Subscriber> subscribers = loadedSubscribers_;
  for (auto& s : subscribers) {
    auto owner = s.owner.lock();
    if (!owner || !owner->alive) continue;
    try {
      s.handler(active_);
    } catch (const std::exception& e) {
      world_.log().error("SceneManager: scene-loaded handler failed: " + std::string(e.what()));
    }
  }
  std::erase_if(loadedSubscribers_, [](const Subscriber& s) {
    auto owner = s.owner.lock();
    return !owner || !owner->alive;
  });
}

}  // namespace th
