#pragma once
// Internal state of the physics world and of its components' Bullet objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"

namespace th::detail {

/// What a Bullet collision object stands for (its user index).
enum class OwnerKind : int { None = 0, Collider = 1, Body = 2 };

/// Collision filter groups: static colliders never test against each other.
inline constexpr int kGroupDynamic = 1;
inline constexpr int kGroupStatic = 2;
inline constexpr int kGroupKinematic = 4;
inline constexpr int kGroupSensor = 8;
inline constexpr int kMaskAll = -1;
inline constexpr int kMaskStatic = kGroupDynamic | kGroupKinematic | kGroupSensor;

struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  /// Where Bullet's shape origin sits in the collider's frame (height fields are centred).
  Vector3 offset;
  std::vector<float> heights;
  std::unique_ptr<btTriangleMesh> mesh;
};

struct ColliderRuntime {
  PhysicsWorld* world = nullptr;
  uint64_t serial = 0;
  bool placed = false;
  bool shapeDirty = false;
  /// The body this collider is part of (null: static).
  Rigidbody* body = nullptr;
  int childIndex = -1;
  /// Own Bullet object when static or a trigger on a body (a moving sensor).
  ShapeDataPtr shape;
  std::unique_ptr<btCollisionObject> object;
  uint64_t seenVersion = ~0ull;
  Bounds bounds;
};

struct BodyRuntime {
  PhysicsWorld* world = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ShapeDataPtr> childShapes;
  std::vector<Collider*> children;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  bool needsRebuild = true;
  int depth = 0;
  Vector3 com;
  float appliedMass = -1;
  bool appliedKinematic = false;
  bool appliedGravity = true;
  uint64_t writtenVersion = ~0ull;
  /// Poses of the object before and after the last step, and the drawn pose between them.
  bool stepped = false;
  Vector3 previousPosition, steppedPosition;
  Quaternion previousRotation, steppedRotation;
  bool drawn = false;
  uint64_t drawnVersion = 0;
  Vector3 force, torque, impulse, velocityChange, angularImpulse, angularVelocityChange;
  Vector3 preVelocity, preAngularVelocity;
};

struct JointRuntime {
  PhysicsWorld* world = nullptr;
  uint64_t serial = 0;
  std::unique_ptr<btTypedConstraint> constraint;
};

struct StepHookEntry {
  uint64_t id;
  int phase;
  std::weak_ptr<Liveness> owner;
  PhysicsWorld::StepHook hook;
};

struct TriggerPair {
  Collider* a;
  Collider* b;
  bool operator==(const TriggerPair& o) const { return a == o.a && b == o.b; }
};

struct TouchPair {
  const btCollisionObject* a;
  const btCollisionObject* b;
  bool operator==(const TouchPair& o) const { return a == o.a && b == o.b; }
};

/// The collider a contact or hit on `object` names; `childIndex` is used for bodies.
Collider* colliderOf(const btCollisionObject* object, int childIndex);
/// The body behind a Bullet object (a body's own, or a sensor's owner), or null.
Rigidbody* bodyOf(const btCollisionObject* object);
/// World pose of a collider's Bullet shape (object pose, centre and shape offset).
btTransform colliderWorldTransform(const Collider& collider, const ShapeData& shape);

}  // namespace th::detail

namespace th {

struct PhysicsWorld::Impl {
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  uint64_t nextSerial = 1;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Rigidbody*> bodiesByDepth;
  std::vector<Joint*> joints;
  bool jointsDirty = true;

  uint64_t nextHookId = 1;
  std::vector<detail::StepHookEntry> hooks;

  std::vector<detail::TriggerPair> triggerPairs;
  std::vector<detail::TouchPair> touchPairs;

  void syncStructure(PhysicsWorld& self, uint64_t hierarchyVersion);
  uint64_t seenHierarchyVersion = ~uint64_t{0};
  void place(Collider& collider, Rigidbody* body);
  void unplace(Collider& collider);
  /// Makes the body's Bullet side again from its colliders, mass and flags.
  void rebuildBody(Rigidbody& body);
  void takeOutOfWorld(Rigidbody& body);
  /// The compound of the body's solid colliders around its centre of mass.
  void buildCompound(Rigidbody& body);
  void addToWorld(Rigidbody& body);
  void rebuildJoints();
  void syncJoints(float dt);
  void syncPoses();
  void applyForcesAndDrag(float dt);
  void writeBack();
  void drawBetweenSteps(float alpha);
  void restoreSteppedPoses();
  void purge(const Collider& collider);
  void purge(const btCollisionObject* object);
  void deliverEvents(World& world);
};

}  // namespace th
