#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace th {

class World;

/// Scene ids of objects that are not part of an ordinary scene.
inline constexpr int kSurvivingScene = -1;
inline constexpr int kPrototypeScene = -2;

/// A scene object: name, tag, layer, active flag, a transform and components.
/// Created and owned by the `World`; hold it through `Ref<GameObject>`.
class GameObject final : public Object {
public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// 0 default; layer 2 is skipped by ray casts unless asked for.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active (and not a stored template's prototype).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Runs onEnable/onDisable (and awake on the first activation) over the affected subtree.
  void setActive(bool active);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  /// Takes a component made elsewhere (a copy) and runs its creation calls as addComponent does.
  Component& attach(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
      if (c->alive())
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  /// This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    visit(includeInactive, [&](GameObject& o) {
      if (!found) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    visit(includeInactive, [&](GameObject& o) {
      for (T* t : o.getComponents<T>()) found.push_back(t);
      return true;
    });
    return found;
  }
  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Runs operation `name` on every component of this object that answers it, in component
  /// order, at once. Returns false (and logs nothing) when no component answers.
  bool sendMessage(std::string_view name, const MessageArg& arg = {});

  int sceneId() const { return sceneId_; }
  bool isPrototype() const { return sceneId_ == kPrototypeScene; }
  /// Position in creation order across the world.
  unsigned long long creationIndex() const { return creationIndex_; }

private:
  friend class World;
  friend class Transform;
  friend class Component;
  /// Calls f on this object and its descendants depth first until f returns false.
  template <class F>
  bool visit(bool includeInactive, F&& f) {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return true;
    if (!f(*this)) return false;
    for (Transform* child : transform_.children())
      if (!child->gameObject().visit(includeInactive, f)) return false;
    return true;
  }
  void refreshActiveInHierarchy();
  void destroyMarks();

  World& world_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int sceneId_ = 0;
  unsigned long long creationIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace th
