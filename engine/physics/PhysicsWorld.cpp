/*
 * Drives a Bullet world from registered colliders, bodies and joints. Adding a part only lists it
 * and marks a flag; syncStructure later places colliders, either as children of a body's compound
 * or as objects of their own, and rebuilds changed bodies. A step then pushes outside moves into
 * Bullet, runs hooks, applies gathered forces, simulates and writes poses back. Transform versions
 * tell this code's own writes from moves made elsewhere, so each stored version must be taken
 * after the writes it stands for. Interpolated poses from afterFixedSteps must be undone by
 * beforeFixedSteps before the next step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace th {

using namespace detail;

namespace {

constexpr float kGravity = -9.81f;
// A body without colliders still needs a finite inertia to integrate.
constexpr float kBareInertiaPerKg = 0.1f;

/// Keeps static colliders from testing against each other and a body's parts from meeting.
struct OverlapFilter : btOverlapFilterCallback {
  // Installing a callback replaces Bullet's default group and mask test, so that test has to be
  // repeated here before the body check. Both sides must accept each other.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    Rigidbody* bodyA = bodyOf(a);
    // Two null owners pass here, so static pairs are kept apart by the groups and masks above.
    // Equal non-null owners are refused, which stops a body's sensor from meeting the compound it
    // rides on.
    return !bodyA || bodyA != bodyOf(b);
  }
};

/// Skips the bounds of static colliders in each step: they move only through syncPoses, which
/// refreshes their bounds itself, and re-testing hundreds of trees each step cost a third of it.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      // Both tests are needed: sensors also carry OwnerKind::Collider but are flagged kinematic,
      // so their bounds are still refreshed here.
      const bool staticCollider = object->isStaticObject() &&
                                  static_cast<OwnerKind>(object->getUserIndex()) == OwnerKind::Collider;
      if (!staticCollider) updateSingleAabb(object);
    }
  }
};

// Counts the ancestors: a root gives 0, its child 1. syncStructure sorts by this so that parents
// are written before children.
int depthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

/// The nearest registered body on the collider's object or above it.
Rigidbody* owningBody(const Collider& collider) {
  // The walk starts at the collider's own object. A body without a runtime is passed over, so a
  // collider under an unregistered body can still belong to one further up.
  for (Transform* t = &collider.transform(); t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<Rigidbody>(); body && body->physicsRuntime()) return body;
  return nullptr;
}

}  // namespace

namespace detail {

// Maps a Bullet object back to the collider it stands for. The user index says which type the user
// pointer holds, so it must be read before the cast. For a body, childIndex picks the compound
// child, relying on buildCompound keeping children in the same order as the shapes; an index out
// of range, such as -1, falls back to the first child, or null if there is none.
Collider* colliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  auto kind = static_cast<OwnerKind>(object->getUserIndex());
  if (kind == OwnerKind::Collider) return static_cast<Collider*>(object->getUserPointer());
  if (kind == OwnerKind::Body) {
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    auto& children = body->physicsRuntime()->children;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < children.size()) return children[childIndex];
    return children.empty() ? nullptr : children.front();
  }
  return nullptr;
}

// A collider with its own object answers through attachedRigidbody, so a sensor resolves to its
// body as well as the compound does.
Rigidbody* bodyOf(const btCollisionObject* object) {
  if (!object) return nullptr;
  auto kind = static_cast<OwnerKind>(object->getUserIndex());
  if (kind == OwnerKind::Body) return static_cast<Rigidbody*>(object->getUserPointer());
  if (kind == OwnerKind::Collider) return static_cast<Collider*>(object->getUserPointer())->attachedRigidbody();
  return nullptr;
}

btTransform colliderWorldTransform(const Collider& collider, const ShapeData& shape) {
  const Transform& t = collider.transform();
  // The centre is scaled but not yet rotated, while the shape's offset is added unscaled. With
  // center (1, 0, 0), scale 2 and no offset, the shape sits 2 units along the object's rotated x
  // axis.
  Vector3 local = Vector3::scale(collider.center, t.lossyScale()) + shape.offset;
  Quaternion rotation = t.rotation();
  return toBt(t.position() + rotation * local, rotation);
}

}  // namespace detail

// The world takes raw pointers to the other parts, so it is built last, and the filter is
// installed before any object can enter the broadphase.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  auto& m = *impl_;
  m.configuration = std::make_unique<btDefaultCollisionConfiguration>();
  m.dispatcher = std::make_unique<btCollisionDispatcher>(m.configuration.get());
  m.broadphase = std::make_unique<btDbvtBroadphase>();
  m.filter = std::make_unique<OverlapFilter>();
  m.broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m.filter.get());
  m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  m.world = std::make_unique<SteppedWorld>(m.dispatcher.get(), m.broadphase.get(), m.solver.get(),
                                           m.configuration.get());
  m.world->setGravity(btVector3(0, kGravity, 0));
}

// The lists are copied because remove erases from them during the loop. Joints go first, so their
// constraints leave the world before the bodies they refer to. Removing also clears each part's
// runtime, so a component that outlives this world no longer points into it.
PhysicsWorld::~PhysicsWorld() {
  auto& m = *impl_;
  for (Joint* joint : std::vector<Joint*>(m.joints)) remove(*joint);
  for (Collider* collider : std::vector<Collider*>(m.colliders)) remove(*collider);
  for (Rigidbody* body : std::vector<Rigidbody*>(m.bodies)) remove(*body);
}

Vector3 PhysicsWorld::gravity() const { return fromBt(impl_->world->getGravity()); }
// Bodies carry BT_DISABLE_WORLD_GRAVITY, so Bullet does not pass the new value on and it is set on
// each one here. Bodies not yet in the world receive it in addToWorld.
void PhysicsWorld::setGravity(Vector3 g) {
  impl_->world->setGravity(toBt(g));
  for (Rigidbody* body : impl_->bodies)
    if (body->physicsRuntime()->inWorld && body->useGravity) body->physicsRuntime()->body->setGravity(toBt(g));
}

uint64_t PhysicsWorld::addStepHook(const Object& owner, int phase, StepHook hook) {
  auto& hooks = impl_->hooks;
  // The owner is held through a weak handle, so a hook doesn't keep its owner alive.
  StepHookEntry entry{impl_->nextHookId++, phase, owner.liveness(), std::move(hook)};
  // upper_bound finds the place after the entries of equal phase, which keeps the order of adding.
  // With phases 0, 10, 10, a new 10 goes to index 3 and a new 5 to index 1.
  auto at = std::upper_bound(hooks.begin(), hooks.end(), phase,
                             [](int p, const StepHookEntry& e) { return p < e.phase; });
  uint64_t id = entry.id;
  hooks.insert(at, std::move(entry));
  return id;
}
void PhysicsWorld::removeStepHook(uint64_t id) {
  std::erase_if(impl_->hooks, [id](const StepHookEntry& e) { return e.id == id; });
}

// Adding twice does nothing. No Bullet object is made here: the owning body may not be registered
// yet, so placement waits for syncStructure.
void PhysicsWorld::add(Collider& collider) {
  if (collider.runtime_) return;
  collider.runtime_ = std::make_unique<ColliderRuntime>();
  collider.runtime_->world = this;
  collider.runtime_->serial = impl_->nextSerial++;
  impl_->colliders.push_back(&collider);
  markDirty();
}

void PhysicsWorld::remove(Collider& collider) {
  if (!collider.runtime_) return;
  // Unplacing needs the runtime, so it comes before the reset. It also marks the owning body for a
  // rebuild, which drops this collider from the compound at the next sync.
  impl_->unplace(collider);
  impl_->purge(collider);
  std::erase(impl_->colliders, &collider);
  collider.runtime_.reset();
  ++structureVersion_;
  markDirty();
}

// Creates the Bullet body without putting it in the world; rebuildBody does that at a later sync.
// Until then the empty compound stands in as its shape. The motion state is null because poses are
// copied by hand in syncPoses and writeBack.
void PhysicsWorld::add(Rigidbody& body) {
  if (body.runtime_) return;
  auto runtime = std::make_unique<BodyRuntime>();
  runtime->world = this;
  runtime->serial = impl_->nextSerial++;
  runtime->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, runtime->compound.get());
  runtime->body = std::make_unique<btRigidBody>(info);
  runtime->body->setUserIndex(static_cast<int>(OwnerKind::Body));
  runtime->body->setUserPointer(&body);
  // Bullet's own damping stays off because applyForcesAndDrag applies drag itself.
  runtime->body->setDamping(0, 0);
  body.runtime_ = std::move(runtime);
  impl_->bodies.push_back(&body);
  // Colliders below re-home to the new body at the next sync.
  markDirty();
}

void PhysicsWorld::remove(Rigidbody& body) {
  if (!body.runtime_) return;
  auto& m = *impl_;
  m.jointsDirty = true;
  // Constraints point at Bullet bodies, so they are dropped before this one is freed. Those of
  // unrelated joints go too, and the jointsDirty flag has them made again at the next sync.
  for (Joint* joint : m.joints)
    if (joint->physicsRuntime()->constraint) {
      m.world->removeConstraint(joint->physicsRuntime()->constraint.get());
      joint->physicsRuntime()->constraint.reset();
    }
  if (body.runtime_->inWorld) m.world->removeRigidBody(body.runtime_->body.get());
  m.purge(body.runtime_->body.get());
  // Unplaced colliders are homed again at the next sync, to a registered body further up or as
  // static ones. This runs before the runtime is reset because unplace reads it.
  for (Collider* collider : std::vector<Collider*>(m.colliders))
    if (collider->physicsRuntime()->body == &body) m.unplace(*collider);
  std::erase(m.bodies, &body);
  std::erase(m.bodiesByDepth, &body);
  body.runtime_.reset();
  ++structureVersion_;
  markDirty();
}

void PhysicsWorld::add(Joint& joint) {
  if (joint.runtime_) return;
  joint.runtime_ = std::make_unique<JointRuntime>();
  joint.runtime_->world = this;
  joint.runtime_->serial = impl_->nextSerial++;
  impl_->joints.push_back(&joint);
  impl_->jointsDirty = true;
}

void PhysicsWorld::remove(Joint& joint) {
  if (!joint.runtime_) return;
  if (joint.runtime_->constraint) impl_->world->removeConstraint(joint.runtime_->constraint.get());
  std::erase(impl_->joints, &joint);
  joint.runtime_.reset();
}

void PhysicsWorld::objectDestroyed(World&, GameObject& object) {
  for (auto& component : object.components()) {
    // remove returns at once for a part that isn't registered, so later calls from the component's
    // own teardown do no harm.
    if (auto* c = dynamic_cast<Collider*>(component.get())) remove(*c);
    if (auto* b = dynamic_cast<Rigidbody*>(component.get())) remove(*b);
    if (auto* j = dynamic_cast<Joint*>(component.get())) remove(*j);
  }
}

void PhysicsWorld::fixedStep(World& world, float dt) {
  auto& m = *impl_;
  m.syncStructure(*this, world.hierarchyVersion());
  m.syncPoses();
  // A hook may add or remove hooks, which can move the vector's storage. So the size is read again
  // each turn, and the function is copied out before it is called. Entries with dead owners are
  // only skipped here and erased after the loop.
  for (size_t i = 0; i < m.hooks.size(); ++i) {
    if (m.hooks[i].owner.expired() || !m.hooks[i].owner.lock()->alive) continue;
    auto hook = m.hooks[i].hook;
    hook(dt);
  }
  std::erase_if(m.hooks, [](const StepHookEntry& e) { return e.owner.expired() || !e.owner.lock()->alive; });
  // Hooks may have added or removed parts.
  if (dirty_) {
    m.syncStructure(*this, world.hierarchyVersion());
    m.syncPoses();
  }
  m.syncJoints(dt);
  // Runs after the hooks so that forces they add count in this same step.
  m.applyForcesAndDrag(dt);
  // Zero substeps turns off Bullet's own time accumulator, so dt is simulated as a single step and
  // the caller alone decides the step rate.
  m.world->stepSimulation(dt, 0, dt);
  ++stepCount_;
  // Poses are written back before events are delivered, so callbacks see the objects where this
  // step left them.
  m.writeBack();
  m.deliverEvents(world);
}

// Brings Bullet in line with the registered parts. Colliders come first because placing or
// unplacing one marks its body for a rebuild, bodies second, and joints last because they need the
// rebuilt bodies.
void PhysicsWorld::Impl::syncStructure(PhysicsWorld& self, uint64_t hierarchyVersion) {
  bool changed = false;
  // Which body owns a collider changes only with the hierarchy or the registered parts.
  const bool relook = self.dirty_ || hierarchyVersion != seenHierarchyVersion;
  seenHierarchyVersion = hierarchyVersion;
  for (Collider* collider : colliders) {
    auto& r = *collider->physicsRuntime();
    // With nothing dirty and the same hierarchy, a placed collider's owner can't have changed, so
    // the walk up its parents is saved.
    if (!relook && r.placed && !r.shapeDirty) continue;
    Rigidbody* body = owningBody(*collider);
    if (r.placed && !r.shapeDirty && body == r.body) continue;
    unplace(*collider);
    place(*collider, body);
    changed = true;
  }
  for (Rigidbody* body : bodies) {
    auto& r = *body->physicsRuntime();
    // mass and isKinematic are plain fields without setters, so changes are found by comparing
    // with what was last applied.
    if (r.appliedMass != body->mass || r.appliedKinematic != body->isKinematic) r.needsRebuild = true;
    if (r.needsRebuild) {
      rebuildBody(*body);
      changed = true;
    }
    if (r.appliedGravity != body->useGravity) {
      r.appliedGravity = body->useGravity;
      r.body->setGravity(body->useGravity ? world->getGravity() : btVector3(0, 0, 0));
    }
  }
  if (changed) {
    // Parents come before children here, so writing a parent's pose can't carry off a child
    // already written. The stable sort keeps registration order among equal depths, which keeps
    // the results repeatable.
    bodiesByDepth = bodies;
    for (Rigidbody* body : bodies) body->physicsRuntime()->depth = depthOf(body->transform());
    std::stable_sort(bodiesByDepth.begin(), bodiesByDepth.end(),
                     [](Rigidbody* a, Rigidbody* b) { return a->physicsRuntime()->depth < b->physicsRuntime()->depth; });
    ++self.structureVersion_;
  }
  if (jointsDirty) rebuildJoints();
  self.dirty_ = false;
}

// A solid collider on a body gets no object of its own: it only marks the body, and buildCompound
// makes its shape. A trigger, or a collider without a body, gets its own collision object.
void PhysicsWorld::Impl::place(Collider& collider, Rigidbody* body) {
  auto& r = *collider.physicsRuntime();
  r.placed = true;
  r.shapeDirty = false;
  r.body = body;
  if (body && !collider.isTrigger) {
    body->physicsRuntime()->needsRebuild = true;
    return;
  }
  r.shape = collider.makeShape(collider.transform().lossyScale(), body != nullptr);
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape->shape.get());
  r.object->setUserIndex(static_cast<int>(OwnerKind::Collider));
  r.object->setUserPointer(&collider);
  r.object->setWorldTransform(colliderWorldTransform(collider, *r.shape));
  int flags = collider.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  int group = kGroupStatic, mask = kMaskStatic;
  if (body) {
    // A trigger on a body is a sensor that rides along with it.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // A sensor is moved by hand, so it must not fall asleep.
    r.object->setActivationState(DISABLE_DEACTIVATION);
    group = kGroupSensor;
    mask = kMaskAll;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  r.object->setCollisionFlags(flags);
  world->addCollisionObject(r.object.get(), group, mask);
  r.seenVersion = collider.transform().version();
  btVector3 lo, hi;
  r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), lo, hi);
  r.bounds = Bounds::fromMinMax(fromBt(lo), fromBt(hi));
}

// Undoes place and leaves the collider ready to be placed again. The object goes before the shape
// because it points at it.
void PhysicsWorld::Impl::unplace(Collider& collider) {
  auto& r = *collider.physicsRuntime();
  if (r.object) {
    purge(r.object.get());
    world->removeCollisionObject(r.object.get());
    r.object.reset();
    r.shape.reset();
  }
  // The body may already have lost its runtime, hence the second test. The rebuild takes the
  // collider's shape out of the compound.
  if (r.body && r.body->physicsRuntime()) r.body->physicsRuntime()->needsRebuild = true;
  r.body = nullptr;
  r.childIndex = -1;
  r.placed = false;
}

// The body leaves the world before its shape, mass and flags change, and returns afterwards, so
// Bullet files it again by its new kind, group and bounds.
void PhysicsWorld::Impl::rebuildBody(Rigidbody& body) {
  takeOutOfWorld(body);
  buildCompound(body);
  addToWorld(body);
}

void PhysicsWorld::Impl::takeOutOfWorld(Rigidbody& body) {
  auto& r = *body.physicsRuntime();
  if (!r.inWorld) return;
  // Joints hold the old body; they are made again against the new one.
  for (Joint* joint : joints)
    if (joint->physicsRuntime()->constraint) {
      world->removeConstraint(joint->physicsRuntime()->constraint.get());
      joint->physicsRuntime()->constraint.reset();
    }
  jointsDirty = true;
  world->removeRigidBody(r.body.get());
  r.inWorld = false;
}

// Collects the body's solid colliders, expresses their poses in the body's frame and joins them in
// a new compound centred on the centre of mass. The body must be out of the world, since the old
// shapes are freed on the way.
void PhysicsWorld::Impl::buildCompound(Rigidbody& body) {
  auto& r = *body.physicsRuntime();
  r.children.clear();
  r.childShapes.clear();
  for (Collider* collider : colliders)
    if (collider->physicsRuntime()->body == &body && !collider->isTrigger) r.children.push_back(collider);

  const Transform& bt = body.transform();
  Quaternion inverseRotation = Quaternion::inverse(bt.rotation());
  struct Part {
    Vector3 position;
    Quaternion rotation;
  };
  std::vector<Part> parts;
  Vector3 weighted;
  float totalVolume = 0;
  for (Collider* collider : r.children) {
    auto shape = collider->makeShape(collider->transform().lossyScale(), !body.isKinematic);
    btTransform pose = colliderWorldTransform(*collider, *shape);
    // Takes the world pose into the body's frame by removing the body's position, then its
    // rotation. The body's scale is not divided out, because the shapes already include it.
    Part part{inverseRotation * (fromBt(pose.getOrigin()) - bt.position()),
              inverseRotation * fromBt(pose.getRotation())};
    float volume = collider->volume(collider->transform().lossyScale());
    weighted += part.position * volume;
    totalVolume += volume;
    parts.push_back(part);
    r.childShapes.push_back(std::move(shape));
  }
  // Averages the part origins by volume, as if density were uniform. Volumes 1 and 3 at x = 0 and
  // x = 4 give 12 / 4 = 3. No volume at all gives zero rather than a division by zero.
  r.com = totalVolume > 0 ? weighted / totalVolume : Vector3::zero();
  // Read only after r.com is set, because centerOfMass returns that value unless an explicit
  // centre was given.
  Vector3 com = body.centerOfMass();

  r.compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < parts.size(); ++i) {
    // Bullet takes a body's origin as its centre of mass, so the parts are shifted the other way.
    // With the centre at x = 3, parts at 0 and 4 go to -3 and 1.
    r.compound->addChildShape(toBt(parts[i].position - com, parts[i].rotation), r.childShapes[i]->shape.get());
    r.children[i]->physicsRuntime()->childIndex = static_cast<int>(i);
  }
  r.body->setCollisionShape(r.compound.get());
}

void PhysicsWorld::Impl::addToWorld(Rigidbody& body) {
  auto& r = *body.physicsRuntime();
  const Transform& bt = body.transform();
  Vector3 com = body.centerOfMass();
  float mass = body.isKinematic ? 0.0f : std::max(body.mass, 0.0f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (r.childShapes.empty())
      inertia.setValue(mass * kBareInertiaPerKg, mass * kBareInertiaPerKg, mass * kBareInertiaPerKg);
    else
      r.compound->calculateLocalInertia(mass, inertia);
  }
  r.body->setMassProps(mass, inertia);
  r.body->updateInertiaTensor();
  // setMassProps marks a body of zero mass as static, and a kinematic body is given zero mass. So
  // both flags are cleared after that call and the kinematic one is set again where it applies.
  int flags = r.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  r.body->setCollisionFlags(flags);
  // Stops Bullet from giving the body the world's gravity when it is added, so useGravity can be
  // decided per body below.
  r.body->setFlags(r.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r.body->setActivationState(body.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // setActivationState has no effect on a body in DISABLE_DEACTIVATION. Only the forced call lets
  // one that has turned from kinematic to dynamic sleep again.
  r.body->forceActivationState(body.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  r.body->setWorldTransform(toBt(bt.position() + bt.rotation() * com, bt.rotation()));
  world->addRigidBody(r.body.get(), body.isKinematic ? kGroupKinematic : kGroupDynamic, kMaskAll);
  // Comes after setMassProps because Bullet turns the acceleration into a force using the mass.
  r.body->setGravity(body.useGravity ? world->getGravity() : btVector3(0, 0, 0));
  r.appliedGravity = body.useGravity;
  r.appliedMass = body.mass;
  r.appliedKinematic = body.isKinematic;
  r.writtenVersion = bt.version();
  r.inWorld = true;
  r.needsRebuild = false;
}

// Pushes Transform changes into Bullet. Static colliders are skipped while their version is
// unchanged; sensors are refreshed on each call.
void PhysicsWorld::Impl::syncPoses() {
  for (Collider* collider : colliders) {
    auto& r = *collider->physicsRuntime();
    if (!r.object) continue;
    uint64_t version = collider->transform().version();
    bool sensor = r.body != nullptr;
    if (!sensor && version == r.seenVersion) continue;
    r.seenVersion = version;
    r.object->setWorldTransform(colliderWorldTransform(*collider, *r.shape));
    world->updateSingleAabb(r.object.get());
    btVector3 lo, hi;
    r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), lo, hi);
    r.bounds = Bounds::fromMinMax(fromBt(lo), fromBt(hi));
  }
  for (Rigidbody* body : bodies) {
    auto& r = *body->physicsRuntime();
    if (!r.inWorld) continue;
    const Transform& t = body->transform();
    // writeBack stores the version it leaves behind, so an equal version means the pose came from
    // Bullet and needn't be sent back.
    if (t.version() == r.writtenVersion) continue;
    // Moved from outside (a kinematic body following its object, or a teleport).
    r.body->setWorldTransform(toBt(t.position() + t.rotation() * body->centerOfMass(), t.rotation()));
    r.body->activate(true);
    world->updateSingleAabb(r.body.get());
    r.writtenVersion = t.version();
  }
}

void PhysicsWorld::Impl::applyForcesAndDrag(float dt) {
  for (Rigidbody* body : bodies) {
    auto& r = *body->physicsRuntime();
    btRigidBody& b = *r.body;
    // Stored before drag and pushes change them, and before the early exit, so kinematic bodies
    // have them too.
    r.preVelocity = fromBt(b.getLinearVelocity());
    r.preAngularVelocity = fromBt(b.getAngularVelocity());
    if (!r.inWorld || body->isKinematic) continue;
    bool pushed = r.force.sqrMagnitude() > 0 || r.torque.sqrMagnitude() > 0 || r.impulse.sqrMagnitude() > 0 ||
                  r.velocityChange.sqrMagnitude() > 0 || r.angularImpulse.sqrMagnitude() > 0 ||
                  r.angularVelocityChange.sqrMagnitude() > 0;
    // Bullet doesn't integrate a sleeping body, so a push has to wake it first.
    if (pushed) b.activate(true);
    if (b.isActive()) {
      // Dividing slows the body without ever reversing it for positive drag, however large. At
      // speed 10, drag 0.5 and dt 0.02 the result is 10 / 1.01, about 9.9. Drag comes before the
      // pushes, so this step's pushes aren't damped.
      b.setLinearVelocity(b.getLinearVelocity() / (1 + body->drag * dt));
      b.setAngularVelocity(b.getAngularVelocity() / (1 + body->angularDrag * dt));
    }
    b.applyCentralForce(toBt(r.force));
    b.applyTorque(toBt(r.torque));
    b.applyCentralImpulse(toBt(r.impulse));
    b.applyTorqueImpulse(toBt(r.angularImpulse));
    b.setLinearVelocity(b.getLinearVelocity() + toBt(r.velocityChange));
    b.setAngularVelocity(b.getAngularVelocity() + toBt(r.angularVelocityChange));
    // Pushes last for one step; a lasting force has to be added again before each one.
    r.force = r.torque = r.impulse = r.velocityChange = r.angularImpulse = r.angularVelocityChange = Vector3::zero();
  }
}

void PhysicsWorld::beforeFixedSteps(World&) { impl_->restoreSteppedPoses(); }

void PhysicsWorld::afterFixedSteps(World&, float alpha) { impl_->drawBetweenSteps(alpha); }

void PhysicsWorld::Impl::drawBetweenSteps(float alpha) {
  for (Rigidbody* body : bodiesByDepth) {
    auto& r = *body->physicsRuntime();
    Transform& t = body->transform();
    // A body moved by code since its step is drawn where it was put.
    if (!r.inWorld || body->isKinematic || !r.stepped || t.version() != r.writtenVersion) continue;
    // alpha 0 gives the pose before the last step and 1 the pose after it. Moving from x = 2 to x
    // = 4 with alpha 0.25 draws at 2.5.
    t.setPositionAndRotation(Vector3::lerp(r.previousPosition, r.steppedPosition, alpha),
                             Quaternion::slerp(r.previousRotation, r.steppedRotation, alpha));
    r.drawn = true;
  }
  // Versions are taken once all are placed: placing a parent moves its children too.
  for (Rigidbody* body : bodiesByDepth) {
    auto& r = *body->physicsRuntime();
    if (r.drawn) r.drawnVersion = body->transform().version();
  }
}

// Puts drawn bodies back at their stepped poses. Versions are all compared before anything is
// written, because restoring a parent would change its children's versions and make them look
// moved. A body that code moved since drawing is left where it is, and syncPoses then takes that
// pose into Bullet.
void PhysicsWorld::Impl::restoreSteppedPoses() {
  std::vector<Rigidbody*> untouched;
  for (Rigidbody* body : bodiesByDepth) {
    auto& r = *body->physicsRuntime();
    if (!r.drawn) continue;
    r.drawn = false;
    if (body->transform().version() == r.drawnVersion) untouched.push_back(body);
  }
  for (Rigidbody* body : untouched) {
    auto& r = *body->physicsRuntime();
    body->transform().setPositionAndRotation(r.steppedPosition, r.steppedRotation);
  }
  // Taken after all the restores, so syncPoses doesn't mistake them for outside moves.
  for (Rigidbody* body : untouched) body->physicsRuntime()->writtenVersion = body->transform().version();
}

void PhysicsWorld::Impl::writeBack() {
  for (Rigidbody* body : bodiesByDepth) {
    auto& r = *body->physicsRuntime();
    if (!r.inWorld || body->isKinematic) continue;
    const btTransform& pose = r.body->getWorldTransform();
    Quaternion rotation = fromBt(pose.getRotation());
    Transform& t = body->transform();
    // Read before the new pose overwrites it, to serve as the start of the next interpolation.
    r.previousPosition = t.position();
    r.previousRotation = t.rotation();
    // Bullet's origin is the centre of mass, so the rotated offset is taken off to find the
    // object's position. Unrotated, an origin at x = 13 with the centre at 3 gives 10.
    t.setPositionAndRotation(fromBt(pose.getOrigin()) - rotation * body->centerOfMass(), rotation);
    r.steppedPosition = t.position();
    r.steppedRotation = t.rotation();
    r.stepped = true;
  }
  // A separate pass, because writing a parent changes its children's versions. Without it the
  // syncPoses below would treat simulated poses as teleports and wake sleeping bodies.
  for (Rigidbody* body : bodies) body->physicsRuntime()->writtenVersion = body->transform().version();
  // Sensors ride with their bodies and static colliders may sit under a moved body's object.
  syncPoses();
}

}  // namespace th
