#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace th {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, seen from the object receiving the callback.
struct ContactPoint {
  /// World position, metres.
  Vector3 point;
  /// Unit normal pointing from the other collider towards this one.
  Vector3 normal;
  /// Penetration as a negative distance, metres.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// What a body's object is told when it starts touching another collider.
/// Pointers are valid during the callback.
struct Collision {
  /// The other collider, its body (null when static) and the object owning that body or collider.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  /// Velocity of this side minus the other at the first contact, just before the step, m/s.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

}  // namespace th
