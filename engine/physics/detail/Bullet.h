#pragma once
// Bullet types and conversions, for the physics and vehicle sources only (never a public header).
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace th::detail {

// Both frames use the same formulas for cross products and quaternions, so values map one to one.
inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vector3 position, Quaternion rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

}  // namespace th::detail
