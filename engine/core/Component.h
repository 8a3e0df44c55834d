#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace th {

class Collider;
class GameObject;
class Log;
class Random;
class Transform;
class World;
struct Collision;
struct Time;

/// Behaviour attached to a scene object. Override only the calls you need: a component
/// pays for update(), fixedUpdate() and lateUpdate() only if it overrides them.
/// Derive through `Behaviour<T>` so copies of templates and objects can copy the component.
class Component : public Object {
public:
  Component() = default;
  /// Copies the editor fields; the copy belongs to no object until attached.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const { return *world_; }
  /// The owning object's name.
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Runs onEnable/onDisable when this changes whether the component is active and enabled.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  /// Readable class name for logs.
  std::string typeName() const;
  virtual std::unique_ptr<Component> clone() const = 0;

  /// Runs `sequence` (already started up to its first wait) under this component.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  // Lifecycle, called by the world.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() { skipped_ |= kUpdateBit; }
  virtual void fixedUpdate() { skipped_ |= kFixedUpdateBit; }
  virtual void lateUpdate() { skipped_ |= kLateUpdateBit; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

  // Hooks the physics, render and animation layers call.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onWillRenderObject() {}
  virtual void onAnimatorIK(int /*layer*/) {}

  /// A named message with one argument; return true when this class answers `name`.
  virtual bool onMessage(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }

protected:
  // Shorthands for the world's services.
  Log& log() const;
  const Time& time() const;
  Random& random() const;

private:
  friend class World;
  friend class GameObject;
  static constexpr unsigned kUpdateBit = 1, kFixedUpdateBit = 2, kLateUpdateBit = 4;

  GameObject* owner_ = nullptr;
  World* world_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool pendingAwake_ = false;
  unsigned skipped_ = 0;
  size_t worldIndex_ = 0;
  std::vector<SequenceId> sequences_;
};

/// CRTP base that gives a component its copy: `class GameEngine : public th::Behaviour<GameEngine>`.
template <class T, class Base = Component>
class Behaviour : public Base {
public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace th
