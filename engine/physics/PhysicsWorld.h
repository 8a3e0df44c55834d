#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace th {

class Collider;
class Joint;
class Object;
class Rigidbody;
class Transform;

/// Layers ray casts see unless told otherwise: every layer but 2.
inline constexpr uint32_t kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr uint32_t kAllLayers = ~0u;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// What a ray or sphere cast struck. Pointers are valid until the next destroy.
struct RaycastHit {
  /// World point of impact and the surface normal there.
  Vector3 point;
  Vector3 normal;
  /// Metres from the origin (for a sphere cast: how far the centre travelled).
  float distance = 0;
  Collider* collider = nullptr;
  /// The collider's body, or null when static.
  Rigidbody* rigidbody = nullptr;
};

/// What a cast may pass through besides what its layer mask and trigger choice exclude.
struct QueryIgnore {
  /// Every collider of this body is skipped (a wheel ignoring its own truck).
  const Rigidbody* body = nullptr;
};

/// The rigid-body world of one World, on Bullet: a fixed step, same inputs giving the same
/// results. Its fixedStep syncs bodies and colliders with their objects, runs the step hooks,
/// steps, writes poses back, then delivers trigger and collision callbacks. Between steps each
/// moving body's object is drawn (and read by frame code) at its pose interpolated between the
/// last two steps, at most one step behind; the stepped pose is put back before the next step.
class PhysicsWorld : public System {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Metres per second squared; (0, -9.81, 0) by default.
  Vector3 gravity() const;
  void setGravity(Vector3 gravity);

  /// Nearest collider hit along the ray; infinite length by default. Skips a collider the ray
  /// starts inside.
  std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = mathf::Infinity,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide,
                                    QueryIgnore ignore = {}) const;
  /// Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction,
                                     float maxDistance = mathf::Infinity,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide,
                                     QueryIgnore ignore = {}) const;
  /// Nearest hit of a sphere of `radius` metres swept from `origin` along `direction`.
  std::optional<RaycastHit> sphereCast(Vector3 origin, float radius, Vector3 direction,
                                       float maxDistance = mathf::Infinity,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide,
                                       QueryIgnore ignore = {}) const;

  /// Runs `hook(dt)` every step after the components' fixedUpdate and before the simulation, in
  /// ascending `phase`, then in order added; it ends when `owner` is destroyed or on removeStepHook.
  using StepHook = std::function<void(float dt)>;
  uint64_t addStepHook(const Object& owner, int phase, StepHook hook);
  void removeStepHook(uint64_t id);

  /// Grows whenever bodies or colliders are added, removed or moved between bodies.
  uint64_t structureVersion() const { return structureVersion_; }
  /// Steps taken so far.
  uint64_t stepCount() const { return stepCount_; }

  void beforeFixedSteps(World& world) override;
  void fixedStep(World& world, float dt) override;
  void afterFixedSteps(World& world, float alpha) override;
  void objectDestroyed(World& world, GameObject& object) override;

  // Registration, called by the components.
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void add(Joint& joint);
  void remove(Joint& joint);
  /// Marks the structure for a rebuild before the next step.
  void markDirty() { dirty_ = true; }

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
  bool dirty_ = true;
  uint64_t structureVersion_ = 0;
  uint64_t stepCount_ = 0;
};

}  // namespace th
