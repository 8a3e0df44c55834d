#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace th {

/// Owns every scene object, runs the frame, and holds the per-world services (systems).
///
/// The frame, in this order:
///  1. fixed steps while the accumulated scaled time holds one: fixedUpdate of every component,
///     then each system's fixedStep (the physics step and its callbacks);
///  2. systems sample input;
///  3. start() for components not started yet, update(), then due sequences resume;
///  4. lateUpdate(), then systems: afterLateUpdate (tweens), animate (IK), render;
///  5. end of frame: delayed destroys fall due, destroyed objects are freed, then systems'
///     endOfFrame (scene change, host replies).
class World {
public:
  explicit World(uint32_t randomSeed = 12345);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Runs one frame. realSeconds: real time since the last frame.
  void step(float realSeconds);
  /// Raises the application pause or resume to systems and components.
  void setApplicationPaused(bool paused);
  void quit();

  // Objects.
  /// A new active object in the active scene (or under `parent`, in the parent's scene).
  GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
  /// Marks the object and its descendants destroyed at once; memory is freed at the end of the frame.
  void destroy(GameObject& object);
  /// Destroys after this many seconds of game time.
  void destroy(GameObject& object, float delaySeconds);
  void destroy(Component& component);
  /// Copies `source` (a live object or a prototype) with its components; handles inside the copy
  /// point at the copies; the copy is named source + "(Clone)".
  GameObject& instantiate(GameObject& source, Vector3 position, Quaternion rotation);
  GameObject& instantiate(GameObject& source, Transform* parent = nullptr, bool worldPositionStays = false);
  /// Keeps the object (a root) across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  // Look-ups; by name and tag only objects active in the hierarchy are found.
  /// By name, or by a path "Root/Child"; null when none.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : componentsOfType<T>())
      if (isFindable(*c, includeInactive)) return dynamic_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (Component* c : componentsOfType<T>())
      if (isFindable(*c, includeInactive)) found.push_back(dynamic_cast<T*>(c));
    return found;
  }
  /// Every live object (roots and children) in creation order, prototypes excluded.
  std::vector<GameObject*> allObjects() const;
  std::vector<GameObject*> rootObjects(int sceneId) const;
  size_t objectCount() const { return objects_.size(); }
  /// Grows whenever an object is created under a parent, re-parented, moved among its siblings or
  /// destroyed, so systems that cache what lies above an object know when to look again.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void noteHierarchyChange() { ++hierarchyVersion_; }

  // Scenes (the scene manager drives these).
  int activeSceneId() const { return activeScene_; }
  void setActiveSceneId(int id) { activeScene_ = id; }
  /// Root objects created until the matching clear belong to scene `id` (kPrototypeScene for templates).
  void setBuildingSceneId(int id) { buildingScenes_.push_back(id); }
  void clearBuildingSceneId() { buildingScenes_.pop_back(); }
  /// Destroys every object of `sceneId`.
  void destroyScene(int sceneId);

  /// Everything created while a batch is open is awakened together when the outermost closes.
  class CreationBatch {
  public:
    explicit CreationBatch(World& world);
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

  private:
    World& world_;
  };

  // Services.
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systemsByType_[std::type_index(typeid(T))] = &ref;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& system() const {
    T* s = findSystem<T>();
    assert(s && "system not added to this world");
    return *s;
  }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Events& events() { return events_; }

  /// Runs `call` on `component`, logging an escaping exception with object and component names.
  template <class F>
  void guarded(Component& component, const char* what, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      logException(component, what, e.what());
    } catch (...) {
      logException(component, what, "unknown exception");
    }
  }

  // Sequences (components start them through Component::startSequence).
  SequenceId startSequence(Component& owner, Sequence sequence);
  void stopSequence(SequenceId id);
  size_t runningSequenceCount() const;

private:
  friend class GameObject;
  friend class Component;
  struct RunningSequence;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };

  bool isFindable(const Component& c, bool includeInactive) const;
  /// The registered components that are a T, in creation order: the scan of every component is
  /// kept per type until a component is added or removed, as systems look types up every frame.
  template <class T>
  const std::vector<Component*>& componentsOfType() const {
    return componentsMatching(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  }
  const std::vector<Component*>& componentsMatching(std::type_index type, bool (*isA)(const Component*)) const;
  void registerComponent(Component& component);
  void componentCreated(Component& component);
  void awakenPending();
  void activate(Component& component);
  /// objectDeactivated: the object left the hierarchy's active state, which also stops sequences.
  void deactivate(Component& component, bool objectDeactivated);
  void adoptScene(GameObject& object, int sceneId);
  void markDestroyed(GameObject& object);
  void markDestroyed(Component& component);
  void runFixedSteps();
  void runStarts();
  /// Resumes the due sequences: in frame step 3, or (`fixedPhase`) those waiting on fixed steps.
  void runSequences(bool fixedPhase = false);
  void endFrame();
  bool arm(Wait& wait);
  bool due(Wait& wait);
  void logException(Component& component, const char* what, const char* message);

  Log log_;
  Time time_;
  Random random_;
  Events events_;
  double fixedAccumulator_ = 0;
  uint64_t hierarchyVersion_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  /// Grows whenever a component joins or leaves components_; byType_ holds scans of one version.
  uint64_t componentsVersion_ = 0;
  struct TypeScan {
    uint64_t version = 0;
    std::vector<Component*> components;
  };
  mutable std::unordered_map<std::type_index, TypeScan> byType_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> pendingAwake_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<DelayedDestroy> delayedDestroys_;
  bool haveDestroyed_ = false;
  int batchDepth_ = 0;
  unsigned long long nextCreationIndex_ = 0;
  int activeScene_ = 0;
  std::vector<int> buildingScenes_;

  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  SequenceId nextSequenceId_ = 1;

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
};

}  // namespace th
