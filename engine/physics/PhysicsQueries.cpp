/*
 * Answers ray and sphere casts against the Bullet world, filtered by layer, trigger setting and an
 * ignored body. Each query normalises its direction, limits its length and hands Bullet a callback
 * that collects the hits. Rays treat boxes separately: they are solved exactly during the
 * callback's broadphase filter, and Bullet's own results for box parts are dropped. Filtering has
 * two stages, first the whole collision object and then the collider that was hit, since the parts
 * of one body can differ in layer and trigger setting.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

  // A body's object passes here without a layer check, because its colliders can be told apart
  // only once the hit part is known.
  bool objectPasses(const btCollisionObject* o) const {
    if (ignore.body && bodyOf(o) == ignore.body) return false;
    if (static_cast<OwnerKind>(o->getUserIndex()) == OwnerKind::Collider)
      return colliderPasses(static_cast<const Collider*>(o->getUserPointer()));
    return true;
  }
  bool colliderPasses(const Collider* c) const {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger) return false;
    // Bit n of the mask stands for layer n: mask 8 accepts layer 3, since 8 >> 3 is 1.
    return (layerMask >> static_cast<uint32_t>(c->gameObject().layer()) & 1u) != 0;
  }
};

// For a body's compound shape Bullet puts the child index in m_triangleIndex. For a lone collider
// the field may be a real triangle number, so -1 is returned instead.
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

/// Where a ray from `from` to `to` enters a box of `half` extents posed at `pose`, as a fraction of
/// the ray with the entry face's world normal; none when it misses or starts inside.
std::optional<std::pair<float, btVector3>> rayEntersBox(const btTransform& pose, const btVector3& half,
                                                       const btVector3& from, const btVector3& to) {
  const btTransform inverse = pose.inverse();
  const btVector3 origin = inverse * from;
  // Only the rotation applies to the ray's direction; dividing by this unnormalised delta makes
  // the results fractions of the ray.
  const btVector3 delta = inverse.getBasis() * (to - from);
  // Clips the ray against one pair of faces per axis, keeping the latest entry and the earliest
  // exit. Starting at 0 and 1 rejects boxes behind the start or past the end.
  float enter = 0, leave = 1;
  int enterAxis = -1;
  float enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis], d = delta[axis], h = half[axis];
    // A ray parallel to these faces never crosses them, so it misses unless it already runs
    // between them; this also avoids dividing by almost zero.
    if (std::fabs(d) < 1e-12f) {
      if (o < -h || o > h) return std::nullopt;
      continue;
    }
    // With half extent 1 and a ray from x = -5 to 5, t0 is 0.4 and t1 is 0.6, and the entry normal
    // is -x. Running the other way swaps the two and makes the normal +x.
    float t0 = (-h - o) / d, t1 = (h - o) / d;
    float sign = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
      enterSign = sign;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  // No entry later than 0 was found on any axis, which also covers a start exactly on a face.
  if (enterAxis < 0) return std::nullopt;  // the ray starts inside
  btVector3 localNormal(0, 0, 0);
  localNormal[enterAxis] = enterSign;
  return std::make_pair(enter, pose.getBasis() * localNormal);
}

// Collects ray hits in one of two modes. By default hits holds at most the closest one and
// m_closestHitFraction shrinks with it; with all set, the fraction is left alone so that farther
// hits still arrive. from, to and length must be filled in before rayTest, as boxes are solved
// during the filter call.
struct RayCallback : btCollisionWorld::RayResultCallback {
  Filter filter;
  bool all = false;
  btVector3 from, to;
  float length = 0;
  mutable std::vector<RaycastHit> hits;

  // Bullet casts rays against boxes iteratively and loses centimetres (or the hit) on large
  // ones, such as a long ground slab; boxes are answered exactly here and skipped by Bullet.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.objectPasses(o)) return false;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      castBox(o, -1, o->getWorldTransform(), static_cast<const btBoxShape*>(shape));
      return false;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    bool othersLeft = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound->getChildShape(i);
      if (child->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        // Only a body's compound maps children to colliders; for other owners -1 selects the
        // object's single collider.
        int index = static_cast<OwnerKind>(o->getUserIndex()) == OwnerKind::Body ? i : -1;
        castBox(o, index, o->getWorldTransform() * compound->getChildTransform(i), static_cast<const btBoxShape*>(child));
      } else {
        othersLeft = true;
      }
    }
    // True sends the whole compound to Bullet, boxes included, when it has a child of another
    // kind.
    return othersLeft;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    const btCollisionObject* o = r.m_collisionObject;
    // This box was already handled by castBox, and counting it again would duplicate hits in all
    // mode. Returning the unchanged fraction tells Bullet to carry on as if nothing was hit.
    if (isBoxChild(o, r.m_localShapeInfo)) return m_closestHitFraction;
    int child = childIndex(o, r.m_localShapeInfo);
    if (r.m_hitFraction <= kInsideFraction || !filter.colliderPasses(colliderOf(o, child))) return m_closestHitFraction;
    // Bullet may give the normal in the object's frame, in which case it is rotated to world
    // space.
    btVector3 normal = normalInWorld ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return record(o, child, r.m_hitFraction, normal);
  }

private:
  void castBox(const btCollisionObject* o, int child, const btTransform& pose, const btBoxShape* box) const {
    auto entry = rayEntersBox(pose, box->getHalfExtentsWithMargin(), from, to);
    if (!entry || entry->first <= kInsideFraction || !filter.colliderPasses(colliderOf(o, child))) return;
    // Bullet does not compare these hits, so a box farther than the best hit so far has to be
    // rejected here.
    if (!all && entry->first >= m_closestHitFraction) return;
    // needsCollision is const in Bullet's interface, yet a box hit has to update the closest
    // fraction and the hit list.
    const_cast<RayCallback*>(this)->record(o, child, entry->first, entry->second);
  }

  static bool isBoxChild(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE || !info) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    int index = info->m_triangleIndex;
    return index >= 0 && index < compound->getNumChildShapes() &&
           compound->getChildShape(index)->getShapeType() == BOX_SHAPE_PROXYTYPE;
  }

  btScalar record(const btCollisionObject* o, int child, btScalar fraction, const btVector3& normal) {
    // A fraction of 0.25 on a 40 metre ray gives a distance of 10 metres.
    RaycastHit hit = makeHit(o, child, fromBt(from.lerp(to, fraction)), fromBt(normal), fraction * length);
    m_collisionObject = o;
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = fraction;
    hits.assign(1, hit);
    return fraction;
  }
};

// Keeps the closest hit of a moving shape. Lowering m_closestHitFraction makes Bullet skip
// anything farther, so each accepted hit replaces the one before.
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
    // The distance is how far the shape's centre travels before contact, not the distance from the
    // start to the contact point.
    hit = makeHit(o, child, fromBt(r.m_hitPointLocal), fromBt(normal), r.m_hitFraction * length);
    return r.m_hitFraction;
  }
};

// Infinity and NaN both become kLongestRay. Zero and negative lengths pass through and are turned
// down by the callers.
float clampLength(float maxDistance) { return std::isfinite(maxDistance) ? maxDistance : kLongestRay; }

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers, QueryIgnore ignore) const {
  Vector3 dir = direction.normalized();
  float length = clampLength(maxDistance);
  // A zero direction or a length that is not positive gives no hit, without asking Bullet.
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
  // Bullet reports hits in no useful order, and boxes are recorded during filtering, so sorting
  // puts the nearest first. Hits at equal distance keep the order in which they were recorded.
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
  // A sphere looks the same however it is turned, so both ends of the sweep use the identity
  // rotation.
  btTransform from(btQuaternion::getIdentity(), toBt(origin));
  btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
  impl_->world->convexSweepTest(&sphere, from, to, cb);
  return cb.hit;
}

}  // namespace th
