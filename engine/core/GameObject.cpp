/*
 * Owns an object's components and passes activity changes and messages on to them. A change of
 * activity runs from the top down: each object combines its own flag with its parent's finished
 * result, tells the world about its components if the outcome flipped, then refreshes its
 * children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace th {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  bool now = alive() && activeSelf_ && parentActive && sceneId_ != kPrototypeScene;
  if (now != activeInHierarchy_) {
    // Stored before the calls below, so code they run already sees the new state.
    activeInHierarchy_ = now;
    // Indexed because activation may attach components and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!c.alive()) continue;
      if (now) {
        world_.activate(c);
      } else {
        world_.deactivate(c, true);
      }
    }
  }
  // Children may be added or removed by the calls above, so walk a snapshot.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().refreshActiveInHierarchy();
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // Both pointers are set before the world sees the component, as its accessors dereference them
  // unchecked.
  ref.owner_ = this;
  ref.world_ = &world_;
  components_.push_back(std::move(component));
  world_.registerComponent(ref);
  world_.componentCreated(ref);
  return ref;
}

bool GameObject::sendMessage(std::string_view name, const MessageArg& arg) {
  bool answered = false;
  // Index loop: an operation may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->alive()) continue;
    // onMessage() stands on the left of the || so that it still runs after another component has
    // answered.
    world_.guarded(*c, "message", [&] { answered = c->onMessage(name, arg) || answered; });
  }
  return answered;
}

}  // namespace th
