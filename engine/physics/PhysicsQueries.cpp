#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace th {

using namespace detail;

namespace {

// "Unlimited" rays are cut here: far beyond any level, short enough to keep float hit points exact
// to about a millimetre.
constexpr float kLongestRay = 10000.0f;
// A hit this close to the start is the ray leaving a collider it began inside.
constexpr float kInsideFraction = 1e-7f;

struct Filter {
  uint32_t layerMask;
  QueryTriggers triggers;
  QueryIgnore ignore;

  bool objectPasses(const btCollisionObject* o) const {
    if (ignore.body && bodyOf(o) == ignore.body) return false;
    if (static_cast<OwnerKind>(o->getUserIndex()) == OwnerKind::Collider)
      return colliderPasses(static_cast<const Collider*>(o->getUserPointer()));
    return true;
  }
  bool colliderPasses(const Collider* c) const {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger) return false;
    return (layerMask >> static_cast<uint32_t>(c->gameObject().layer()) & 1u) != 0;
  }
};

int childIndex(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
  if (static_cast<OwnerKind>(o->getUserIndex()) != OwnerKind::Body || !info) return -1;
  return info->m_triangleIndex;
}

RaycastHit makeHit(const btCollisionObject* o, int child, Vector3 point, Vector3 normal, float distance) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = normal.normalized();
  hit.distance = distance;
  hit.collider = colliderOf(o, child);
  hit.rigidbody = bodyOf(o);
  return hit;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  Filter filter;
  bool all = false;
  btVector3 from, to;
  float length = 0;
  std::vector<RaycastHit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const btCollisionObject* o = r.m_collisionObject;
    int child = childIndex(o, r.m_localShapeInfo);
    if (r.m_hitFraction <= kInsideFraction || !filter.colliderPasses(colliderOf(o, child))) return m_closestHitFraction;
    btVector3 normal = normalInWorld ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 point = from.lerp(to, r.m_hitFraction);
    RaycastHit hit = makeHit(o, child, fromBt(point), fromBt(normal), r.m_hitFraction * length);
    m_collisionObject = o;
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    hits.assign(1, hit);
    return r.m_hitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  Filter filter;
  float length = 0;
  std::optional<RaycastHit> hit;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    const btCollisionObject* o = r.m_hitCollisionObject;
    int child = childIndex(o, r.m_localShapeInfo);
    if (!filter.colliderPasses(colliderOf(o, child))) return m_closestHitFraction;
    btVector3 normal = normalInWorld ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_closestHitFraction = r.m_hitFraction;
    hit = makeHit(o, child, fromBt(r.m_hitPointLocal), fromBt(normal), r.m_hitFraction * length);
    return r.m_hitFraction;
  }
};

float clampLength(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : kLongestRay; }

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers, QueryIgnore ignore) const {
  Vector3 dir = direction.normalized();
  float length = clampLength(maxDistance);
  if (dir.sqrMagnitude() == 0 || length <= 0) return std::nullopt;
  RayCallback cb;
  cb.filter = {layerMask, triggers, ignore};
  cb.from = toBt(origin);
  cb.to = toBt(origin + dir * length);
  cb.length = length;
  impl_->world->rayTest(cb.from, cb.to, cb);
  if (cb.hits.empty()) return std::nullopt;
  return cb.hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers, QueryIgnore ignore) const {
  Vector3 dir = direction.normalized();
  float length = clampLength(maxDistance);
  if (dir.sqrMagnitude() == 0 || length <= 0) return {};
  RayCallback cb;
  cb.all = true;
  cb.filter = {layerMask, triggers, ignore};
  cb.from = toBt(origin);
  cb.to = toBt(origin + dir * length);
  cb.length = length;
  impl_->world->rayTest(cb.from, cb.to, cb);
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return cb.hits;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                   uint32_t layerMask, QueryTriggers triggers,
                                                   QueryIgnore ignore) const {
  Vector3 dir = direction.normalized();
  float length = clampLength(maxDistance);
  if (dir.sqrMagnitude() == 0 || length <= 0 || radius <= 0) return std::nullopt;
  btSphereShape sphere(radius);
  SweepCallback cb;
  cb.filter = {layerMask, triggers, ignore};
  cb.length = length;
  btTransform from(btQuaternion::getIdentity(), toBt(origin));
  btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
  impl_->world->convexSweepTest(&sphere, from, to, cb);
  return cb.hit;
}

}  // namespace th
