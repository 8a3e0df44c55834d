#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace th {

class World;

/// The scene that is showing: a new handle for every load, even of the same scene.
struct SceneInfo {
  int handle = 0;
  int buildIndex = -1;
  std::string name;
  bool isLoaded = false;
};

/// A background load: progress rises to 0.9 while the new scene is prepared, then 1 once it is active.
struct AsyncLoad {
  float progress = 0;
  bool isDone = false;
  /// While false the load holds at 0.9.
  bool allowSceneActivation = true;
};

/// The build list and scene loading. Loads happen at the end of the frame.
class SceneManager final : public System {
public:
  using Builder = std::function<void(World&)>;
  using LoadedHandler = std::function<void(const SceneInfo&)>;
  /// Frames a background load spends preparing before it may activate.
  static constexpr int kPrepareFrames = 5;

  explicit SceneManager(World& world) : world_(world) {}

  /// Appends a scene to the build list; returns its position.
  int addScene(std::string name, Builder builder);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  /// Build position of a scene name, or -1.
  int buildIndexOf(std::string_view name) const;
  const std::string& sceneName(int buildIndex) const;

  /// Replaces the scene at the end of this frame; an unknown name or position is a logged error.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  /// Starts a background load; the old scene keeps running until it activates.
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);

  const SceneInfo& activeScene() const { return active_; }
  /// Called after each load, once the new scene's awake/onEnable ran and before its start().
  void subscribeSceneLoaded(const Object& owner, LoadedHandler handler);

  void endOfFrame(World& world) override;

private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  struct Subscriber {
    std::weak_ptr<Liveness> owner;
    LoadedHandler handler;
  };
  bool validIndex(int buildIndex, std::string_view what) const;
  void activate(int buildIndex);

  World& world_;
  std::vector<Entry> scenes_;
  SceneInfo active_;
  int nextHandle_ = 1;
  std::optional<int> pending_;
  int asyncIndex_ = -1;
  int asyncFrames_ = 0;
  std::shared_ptr<AsyncLoad> async_;
  std::vector<Subscriber> loadedSubscribers_;
};

}  // namespace th
