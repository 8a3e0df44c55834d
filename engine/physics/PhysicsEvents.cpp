/*
 * Turns the contacts Bullet found in a step into trigger and collision callbacks on components.
 * deliverEvents gathers the contact manifolds, compares them with the trigger and touch pairs
 * remembered from the step before, stores the new pairs and only then calls out. Triggers report
 * both entering and leaving, while solid contacts report only their beginning. Pairs are put in
 * serial order, so the same two partners compare equal whichever way round Bullet lists them. The
 * purge overloads drop remembered pairs that name a collider or collision object.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace th {

using namespace detail;

namespace {

// A resting contact may hover this far apart and still count as touching, metres.
constexpr float kTouchDistance = 0.01f;

bool isTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Bullet's user index tells which type the user pointer holds, so it must be read before the
// pointer is cast.
uint64_t serialOf(const btCollisionObject* o) {
  if (Rigidbody* body = static_cast<OwnerKind>(o->getUserIndex()) == OwnerKind::Body
                            ? static_cast<Rigidbody*>(o->getUserPointer())
                            : nullptr)
    return body->physicsRuntime()->serial;
  return static_cast<Collider*>(o->getUserPointer())->serial();
}

/// The objects a collider's callbacks go to: its own, and its body's when that is another.
std::vector<GameObject*> receivers(Collider& collider) {
  std::vector<GameObject*> out{&collider.gameObject()};
  // The body's object is added only when it differs from the collider's own, or it would be told
  // twice.
  if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &collider.gameObject())
    out.push_back(&body->gameObject());
  return out;
}

template <class F>
void callComponents(World& world, GameObject& object, const char* what, F&& call) {
  if (!object.alive() || !object.activeInHierarchy()) return;
  std::vector<Component*> components;
  // The list is copied first, so a callback that adds a component cannot upset the loop. Alive and
  // enabled are tested right before each call, so a component switched off by an earlier callback
  // is skipped.
  for (auto& c : object.components()) components.push_back(c.get());
  for (Component* c : components)
    if (c->alive() && c->isActiveAndEnabled()) world.guarded(*c, what, [&] { call(*c); });
}

struct PendingCollision {
  GameObject* receiver;
  Collision collision;
};

/// What one step's contacts found: trigger overlaps, touching pairs, and the collisions that began.
struct StepContacts {
  std::vector<TriggerPair> overlaps;
  std::vector<TouchPair> touches;
  std::vector<PendingCollision> collisions;
};

void addTriggerOverlaps(const btPersistentManifold& m, std::vector<TriggerPair>& overlaps) {
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    // Triggers need real overlap, with no allowance like kTouchDistance.
    if (pt.getDistance() > 0) continue;
    Collider* ca = colliderOf(m.getBody0(), pt.m_index0);
    Collider* cb = colliderOf(m.getBody1(), pt.m_index1);
    if (!ca || !cb) continue;
    TriggerPair pair = ca->serial() < cb->serial() ? TriggerPair{ca, cb} : TriggerPair{cb, ca};
    // One pair can have several contact points but is recorded once.
    if (std::find(overlaps.begin(), overlaps.end(), pair) == overlaps.end()) overlaps.push_back(pair);
  }
}

/// A new touch: each side is told about the other, with the contacts from its own side.
void addNewTouch(const btPersistentManifold& m, int first, std::vector<PendingCollision>& collisions) {
  const btCollisionObject* a = m.getBody0();
  const btCollisionObject* b = m.getBody1();
  Rigidbody* bodyA = bodyOf(a);
  Rigidbody* bodyB = bodyOf(b);
  const btManifoldPoint& p0 = m.getContactPoint(first);
  Vector3 at = fromBt(p0.getPositionWorldOnB());
  auto pointVelocity = [&](Rigidbody* body) {
    if (!body) return Vector3::zero();
    auto& r = *body->physicsRuntime();
    // Velocity at the contact is linear plus spin times offset, from before the step because the
    // solver has since changed it. Velocity (0, -5, 0) with spin (0, 0, 2) at offset (1, 0, 0)
    // gives (0, -3, 0).
    return r.preVelocity + Vector3::cross(r.preAngularVelocity, at - body->worldCenterOfMass());
  };
  Vector3 relative = pointVelocity(bodyA) - pointVelocity(bodyB);
  // Each pass swaps the roles: the point's m_index0 belongs to body 0 and m_index1 to body 1, and
  // the velocity and normal change sign for the second side.
  for (int side = 0; side < 2; ++side) {
    const btCollisionObject* self = side == 0 ? a : b;
    const btCollisionObject* other = side == 0 ? b : a;
    Rigidbody* selfBody = side == 0 ? bodyA : bodyB;
    Rigidbody* otherBody = side == 0 ? bodyB : bodyA;
    Collision c;
    c.collider = colliderOf(other, side == 0 ? p0.m_index1 : p0.m_index0);
    c.rigidbody = otherBody;
    c.gameObject = otherBody ? &otherBody->gameObject() : c.collider ? &c.collider->gameObject() : nullptr;
    c.relativeVelocity = side == 0 ? relative : -relative;
    for (int k = 0; k < m.getNumContacts(); ++k) {
      const btManifoldPoint& pt = m.getContactPoint(k);
      if (pt.getDistance() > kTouchDistance) continue;
      ContactPoint cp;
      // The two surface points differ by the penetration, so the midpoint is reported to both
      // sides.
      cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from B to A.
      cp.normal = side == 0 ? fromBt(pt.m_normalWorldOnB) : -fromBt(pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      cp.thisCollider = colliderOf(self, side == 0 ? pt.m_index0 : pt.m_index1);
      cp.otherCollider = colliderOf(other, side == 0 ? pt.m_index1 : pt.m_index0);
      c.contacts.push_back(cp);
    }
    Collider* selfCollider = colliderOf(self, side == 0 ? p0.m_index0 : p0.m_index1);
    GameObject* receiver = selfBody ? &selfBody->gameObject() : selfCollider ? &selfCollider->gameObject() : nullptr;
    // Skipped when there is nobody to tell or the other collider cannot be identified, so
    // c.collider is never null in a delivered collision.
    if (receiver && c.collider) collisions.push_back({receiver, std::move(c)});
  }
}

/// Reads every contact manifold; `knownTouches` are the pairs that touched in the step before.
StepContacts collectContacts(btCollisionDispatcher& dispatcher, const std::vector<TouchPair>& knownTouches) {
  StepContacts found;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    // A manifold with a trigger on either side yields overlaps only, never a touch or a collision.
    if (isTriggerObject(a) || isTriggerObject(b)) {
      addTriggerOverlaps(*m, found.overlaps);
      continue;
    }
    // Bullet keeps manifolds for objects that are merely near each other, so at least one point
    // within kTouchDistance is needed to count as a touch.
    int first = -1;
    for (int k = 0; k < m->getNumContacts() && first < 0; ++k)
      if (m->getContactPoint(k).getDistance() <= kTouchDistance) first = k;
    if (first < 0) continue;
    TouchPair pair = serialOf(a) > serialOf(b) ? TouchPair{b, a} : TouchPair{a, b};
    // Recorded even when already known; otherwise the pair would look new again in the next step.
    found.touches.push_back(pair);
    if (std::find(knownTouches.begin(), knownTouches.end(), pair) == knownTouches.end())
      addNewTouch(*m, first, found.collisions);
  }
  return found;
}

struct TriggerChanges {
  std::vector<TriggerPair> exits, enters;
};

/// Makes `pairs` this step's overlaps and tells which pairs ended and which began.
TriggerChanges updateTriggerPairs(std::vector<TriggerPair>& pairs, std::vector<TriggerPair> overlaps) {
  auto bySerial = [](const TriggerPair& x, const TriggerPair& y) {
    return x.a->serial() != y.a->serial() ? x.a->serial() < y.a->serial() : x.b->serial() < y.b->serial();
  };
  // Sorting makes callback order follow registration serials instead of Bullet's manifold order.
  std::sort(overlaps.begin(), overlaps.end(), bySerial);

  TriggerChanges changes;
  for (const TriggerPair& old : pairs) {
    if (std::find(overlaps.begin(), overlaps.end(), old) != overlaps.end()) continue;
    // Two resting parts get no fresh contacts; they still overlap.
    auto resting = [](Collider* c) {
      Rigidbody* body = c->attachedRigidbody();
      // A collider without a body counts as resting, and so does one whose body Bullet has put to
      // sleep.
      return !body || !body->physicsRuntime()->body->isActive();
    };
    if (resting(old.a) && resting(old.b)) {
      // Keeping the pair avoids a false exit when a body falls asleep inside a trigger, and a
      // false enter when it wakes.
      overlaps.push_back(old);
      continue;
    }
    changes.exits.push_back(old);
  }
  for (const TriggerPair& now : overlaps)
    if (std::find(pairs.begin(), pairs.end(), now) == pairs.end()) changes.enters.push_back(now);
  // Sorted again because resting pairs were appended at the end. They are already in the old list,
  // so the enters above still came out in serial order.
  std::sort(overlaps.begin(), overlaps.end(), bySerial);
  pairs = std::move(overlaps);
  return changes;
}

// Callbacks may destroy anything: hold handles and check before each call.
void deliverTriggerPair(World& w, const TriggerPair& pair, bool enter) {
  // Each handle is read again for every side and receiver, so delivery stops once either collider
  // is gone.
  Ref<Collider> a(pair.a), b(pair.b);
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? a.get() : b.get();
    Collider* other = side == 0 ? b.get() : a.get();
    if (!self || !other) return;
    for (GameObject* receiver : receivers(*self)) {
      if (!a || !b) return;
      callComponents(w, *receiver, enter ? "onTriggerEnter" : "onTriggerExit", [&](Component& c) {
        if (enter)
          c.onTriggerEnter(*other);
        else
          c.onTriggerExit(*other);
      });
    }
  }
}

void deliverCollisions(World& w, const std::vector<PendingCollision>& collisions) {
  // Handles for all receivers are taken before the first callback, while every pointer is still
  // good.
  std::vector<Ref<GameObject>> receiversAlive;
  for (const auto& pending : collisions) receiversAlive.emplace_back(pending.receiver);
  for (size_t i = 0; i < collisions.size(); ++i) {
    if (!receiversAlive[i] || !collisions[i].collision.collider->alive()) continue;
    callComponents(w, *collisions[i].receiver, "onCollisionEnter",
                   [&](Component& c) { c.onCollisionEnter(collisions[i].collision); });
  }
}

}  // namespace

void PhysicsWorld::Impl::purge(const Collider& collider) {
  // The stored pairs are raw pointers that the next update reads through, so they must not outlast
  // the collider. No exit callback is sent from here.
  std::erase_if(triggerPairs, [&](const TriggerPair& p) { return p.a == &collider || p.b == &collider; });
}

void PhysicsWorld::Impl::purge(const btCollisionObject* object) {
  // A leftover entry could match a new object allocated at the same address and hide its first
  // touch.
  std::erase_if(touchPairs, [&](const TouchPair& p) { return p.a == object || p.b == object; });
  std::erase_if(triggerPairs, [&](const TriggerPair& p) {
    // Trigger pairs name colliders, so the object is translated first. A null result matches
    // nothing, as pairs with a null side are never stored.
    return colliderOf(object, -1) == p.a || colliderOf(object, -1) == p.b;
  });
}

void PhysicsWorld::Impl::deliverEvents(World& w) {
  StepContacts found = collectContacts(*dispatcher, touchPairs);
  const TriggerChanges changes = updateTriggerPairs(triggerPairs, std::move(found.overlaps));
  // Both remembered lists are replaced before any callback runs, so a purge set off by a callback
  // acts on the new lists and is not overwritten afterwards.
  touchPairs = std::move(found.touches);
  for (const TriggerPair& pair : changes.exits) deliverTriggerPair(w, pair, false);
  for (const TriggerPair& pair : changes.enters) deliverTriggerPair(w, pair, true);
  deliverCollisions(w, found.collisions);
}

}  // namespace th
