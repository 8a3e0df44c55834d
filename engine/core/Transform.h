#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace th {

class GameObject;

enum class Space { Self, World };

/// Position, rotation and scale of a scene object within its parent, and its place among siblings.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  /// Keeps the world pose unless `worldPositionStays` is false (then the local values are kept).
  void setParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform& child(size_t index) const { return *children_.at(index); }
  /// A direct child by name, or a path of names separated by '/'; null when absent.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();

  // Local pose.
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 position);
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion rotation);
  /// Degrees, read back in [0, 360).
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 scale);
  void setLocalPose(Vector3 position, Quaternion rotation);

  // World pose.
  Vector3 position() const;
  void setPosition(Vector3 position);
  Quaternion rotation() const;
  void setRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::euler(degrees)); }
  void setPositionAndRotation(Vector3 position, Quaternion rotation);
  Vector3 lossyScale() const;
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  const Matrix4& localToWorld() const;
  Matrix4 worldToLocal() const { return localToWorld().inverse(); }
  Vector3 transformPoint(Vector3 local) const { return localToWorld().multiplyPoint3x4(local); }
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const;
  Vector3 transformVector(Vector3 local) const { return localToWorld().multiplyVector(local); }

  void translate(Vector3 offset, Space space = Space::Self);
  /// Euler degrees: about the object's own axes (Self) or the world's (World).
  void rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  /// Turns forward towards `target` with `worldUp` as the up hint.
  void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

  /// Grows whenever the world pose of this transform changes, through itself or an ancestor.
  uint64_t version() const { return version_; }

private:
  friend class GameObject;
  friend class World;
  void markDirty();
  void detachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable Matrix4 localToWorld_ = Matrix4::identity();
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
};

}  // namespace th
