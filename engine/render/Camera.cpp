/*
 * Keeps the lens settings in a range the projection can use, and builds the matrices from them and
 * the object's transform anew on each call, so no cached matrix can go stale.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Viewport.h"

namespace th {
namespace {
constexpr float kMinFov = 1, kMaxFov = 179;
constexpr float kMinNear = 0.01f;
constexpr float kMinDepth = 0.01f;
}  // namespace

void Camera::setFieldOfView(float degrees) { fov_ = std::clamp(degrees, kMinFov, kMaxFov); }
void Camera::setNearClipPlane(float metres) { near_ = std::max(kMinNear, metres); }
void Camera::setFarClipPlane(float metres) { far_ = std::max(near_ + kMinDepth, metres); }
void Camera::setAspect(float aspect) {
  // Zero, negative and NaN ratios fail the test and leave the previous aspect in place.
  if (aspect > 0) aspect_ = aspect;
}

Matrix4 Camera::viewMatrix() const { return Matrix4::view(transform().position(), transform().rotation()); }
Matrix4 Camera::projectionMatrix() const {
  // The near plane may have been raised past far_ since far_ was set: near 2000 with far 1000
  // projects to 2000.01, and far_ itself stays 1000.
  return Matrix4::perspective(fov_, aspect_, near_, std::max(far_, near_ + kMinDepth));
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  return worldToViewport(viewProjection(), transform().position(), transform().forward(), world);
}
Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
  return viewportToWorld(viewProjection(), transform().position(), transform().forward(), viewport);
}
Ray Camera::viewportPointToRay(Vector2 viewport) const { return th::viewportPointToRay(viewProjection(), viewport); }

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace th
