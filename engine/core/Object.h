#pragma once
#include <memory>

namespace th {

/// Shared flag that outlives an object so handles can tell it is gone.
struct Liveness {
  bool alive = true;
};

/// Base of everything a `Ref<T>` can point at: scene objects and components.
class Object {
public:
  Object() : life_(std::make_shared<Liveness>()) {}
  /// A copy is a new object with its own life.
  Object(const Object&) : life_(std::make_shared<Liveness>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  /// False from the moment the object is destroyed (before its memory is freed).
  bool alive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
  void markDestroyed() { life_->alive = false; }

private:
  std::shared_ptr<Liveness> life_;
};

}  // namespace th
