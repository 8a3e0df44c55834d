/*
 * Keeps a tree of poses in which only local position, rotation and scale are stored and world
 * values are derived through the parents. World setters convert into the parent's space and store
 * the local result. Pose and parent changes go through markDirty, which invalidates the cached
 * matrices of the whole subtree; localToWorld rebuilds them on the next read. Parent and child
 * links must change together, and the world is told when the hierarchy changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace th {

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Leaves the cached matrix as it was; setParent marks it dirty once the new parent is in place.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // isChildOf does not count a transform as its own child, hence the separate test for this.
  if (parent && (parent == this || parent->isChildOf(*this))) return;  // would make a cycle
  // The world pose must be read before detaching, because it is derived through the old parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Quaternion parentRotation = parent_ ? parent_->rotation() : Quaternion::identity();
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = Quaternion::inverse(parentRotation) * worldRotation;
    // A zero parent scale cannot be divided out, so the world scale is kept. Otherwise world 6
    // under parent 2 gives local 3.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  markDirty();
  owner_.world().noteHierarchyChange();
  // The new ancestors may differ in active state, so this runs after the links are final.
  owner_.refreshActiveInHierarchy();
}

Transform* Transform::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.alive() && child->owner_.name() == head) {
      if (slash == std::string_view::npos) return child;
      // A failed branch does not end the search: for "a/b", a second child named "a" is tried when
      // the first has no "b".
      if (Transform* found = child->find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Removing first makes the index count the other siblings only: moving A to 1 in A, B, C gives
  // B, A, C.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  owner_.world().noteHierarchyChange();
}

void Transform::setAsLastSibling() {
  // The full count is one too high once this transform is removed; setSiblingIndex clamps it.
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::markDirty() {
  dirty_ = true;
  ++version_;
  // Children that are already dirty are visited too, since their versions must grow with each
  // ancestor change.
  for (Transform* child : children_) child->markDirty();
}

void Transform::setLocalPosition(Vector3 position) {
  localPosition_ = position;
  markDirty();
}

void Transform::setLocalRotation(Quaternion rotation) {
  // Normalizing keeps rounding errors from building up over repeated rotations.
  localRotation_ = rotation.normalized();
  markDirty();
}

void Transform::setLocalScale(Vector3 scale) {
  localScale_ = scale;
  markDirty();
}

void Transform::setLocalPose(Vector3 position, Quaternion rotation) {
  localPosition_ = position;
  localRotation_ = rotation.normalized();
  markDirty();
}

const Matrix4& Transform::localToWorld() const {
  if (dirty_) {
    Matrix4 local = Matrix4::trs(localPosition_, localRotation_, localScale_);
    // Asking the parent first refreshes dirty ancestors up the chain, so a clean matrix never
    // rests on a stale one.
    localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  const Matrix4& m = localToWorld();
  // Elements 12 to 14 hold the matrix's translation.
  return {m.m[12], m.m[13], m.m[14]};
}

void Transform::setPosition(Vector3 position) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
  markDirty();
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion rotation) {
  localRotation_ = (parent_ ? Quaternion::inverse(parent_->rotation()) * rotation : rotation).normalized();
  markDirty();
}

void Transform::setPositionAndRotation(Vector3 position, Quaternion rotation) {
  setPosition(position);
  setRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale_;
  // Multiplies scales per axis and ignores rotation, so skew from rotated, unevenly scaled parents
  // is not represented.
  for (const Transform* t = parent_; t; t = t->parent_) scale = Vector3::scale(scale, t->localScale_);
  return scale;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const { return worldToLocal().multiplyPoint3x4(world); }

Vector3 Transform::inverseTransformDirection(Vector3 world) const {
  return Quaternion::inverse(rotation()) * world;
}

void Transform::translate(Vector3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
  Quaternion delta = Quaternion::euler(eulerDegrees);
  if (space == Space::Self) {
    // Delta on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    setLocalRotation(localRotation_ * delta);
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
  Quaternion delta = Quaternion::angleAxis(degrees, axis);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * delta);
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion delta = Quaternion::angleAxis(degrees, axis);
  // Swings the offset from the point: half a turn about y through the origin takes (1, 0, 0) to
  // (-1, 0, 0). The rotation then turns by the same delta.
  setPosition(point + delta * (position() - point));
  setRotation(delta * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
  Vector3 direction = target - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
  if (direction.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(direction, worldUp));
}

}  // namespace th
