#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/detail/CloneContext.h"

namespace th {

/// A handle to a scene object or component that reads as null once its target is destroyed.
/// Copying an object hierarchy remaps handles that point inside the copied subtree.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->liveness() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { trackForClone(); }
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    life_ = other.life_;
    return *this;
  }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(Ref&&) noexcept = default;

  /// The target, or null when it was never set or has been destroyed.
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const {
    T* target = get();
    assert(target && "Ref used after its target was destroyed");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  void trackForClone() {
    auto* context = detail::CloneContext::current();
    if (!context || !ptr_ || !context->isSource(static_cast<const Object*>(ptr_))) return;
    context->addFixup([this] {
      auto* copy = dynamic_cast<T*>(detail::CloneContext::current()->copyOf(static_cast<const Object*>(ptr_)));
      ptr_ = copy;
      life_ = copy ? copy->liveness() : nullptr;
    });
  }

  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace th
