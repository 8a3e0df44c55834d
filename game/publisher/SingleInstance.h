#pragma once
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/core/World.h"

namespace game {

/// The one live instance of a publisher component in a world (the first one created wins).
template <class T>
class InstanceSlot final : public th::System {
public:
  th::Ref<T> instance;
};

/// The world's live instance of T, or null.
template <class T>
T* instanceOf(const th::World& world) {
  auto* slot = world.findSystem<InstanceSlot<T>>();
  return slot ? slot->instance.get() : nullptr;
}

/// Makes `candidate` the world's instance unless another live one holds the slot.
/// Returns false when another instance was already there.
template <class T>
bool claimInstance(th::World& world, T& candidate) {
  auto* slot = world.findSystem<InstanceSlot<T>>();
  if (!slot) slot = &world.addSystem<InstanceSlot<T>>();
  if (slot->instance && slot->instance.get() != &candidate) return false;
  slot->instance = th::Ref<T>(candidate);
  return true;
}

}  // namespace game
