#pragma once
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace th {

/// The world's one service T, added with `args` the first time anyone asks for it.
template <class T, class... Args>
T& singletonSystem(World& world, Args&&... args) {
  if (T* existing = world.findSystem<T>()) return *existing;
  return world.addSystem<T>(std::forward<Args>(args)...);
}

/// Holds the one live component T of a world; it reads null once that component is destroyed.
template <class T>
class InstanceSlot final : public System {
public:
  Ref<T> instance;
};

/// The world's live instance of component T, or null.
template <class T>
T* instanceOf(const World& world) {
  auto* slot = world.findSystem<InstanceSlot<T>>();
  return slot ? slot->instance.get() : nullptr;
}

/// Makes `candidate` the world's instance of T unless another live one holds the slot.
/// Returns false when another instance was already there.
template <class T>
bool claimInstance(World& world, T& candidate) {
  auto& slot = singletonSystem<InstanceSlot<T>>(world);
  if (slot.instance && slot.instance.get() != &candidate) return false;
  slot.instance = Ref<T>(candidate);
  return true;
}

}  // namespace th
