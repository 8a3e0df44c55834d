/*
 * Links a component to the object and world it is attached to, and passes changes of its enabled
 * flag on to the world. GameObject::attach() sets both pointers; the name, transform, sequence and
 * service calls use them unchecked, so they need an attached component.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace th {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment, or once the component is dead, only the flag is stored.
  if (!owner_ || !alive()) return;
  if (enabled) {
    world_->activate(*this);
  } else {
    world_->deactivate(*this, false);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && alive() && owner_->activeInHierarchy();
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the raw type name when demangling fails.
  std::string name = status == 0 && demangled ? demangled : mangled;
  // __cxa_demangle allocates with malloc, so the result needs free; a null result is harmless.
  std::free(demangled);
  return name;
}

SequenceId Component::startSequence(Sequence sequence) { return world_->startSequence(*this, std::move(sequence)); }

void Component::stopSequence(SequenceId id) { world_->stopSequence(id); }

void Component::stopAllSequences() {
  for (SequenceId id : sequences_) world_->stopSequence(id);
  sequences_.clear();
}

Log& Component::log() const { return world_->log(); }

const Time& Component::time() const { return world_->time(); }

Random& Component::random() const { return world_->random(); }

}  // namespace th
