/*
 * Converts between world points and viewport positions through a view-projection matrix. Going in,
 * x and y are divided by clip w, while z is measured separately along cameraForward, which must be
 * unit length for z to be in metres. Going back, the inverse matrix gives a ray, and
 * viewportToWorld() follows it to the wanted depth.
 */
#include "engine/math/Viewport.h"

#include <cmath>

namespace th {

namespace {
// A point on the camera plane has clip w = 0; keep the result finite and on the right side.
constexpr float kMinClipW = 1e-7f;

float clipW(const Matrix4& m, Vector3 p) {
  return m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
}

float toViewport(float ndc) { return (ndc + 1.0f) * 0.5f; }
float toNdc(float viewport) { return viewport * 2.0f - 1.0f; }
}  // namespace

Vector3 worldToViewport(const Matrix4& viewProjection, const Vector3& cameraPos,
                        const Vector3& cameraForward, Vector3 world) {
  Vector3 clip = viewProjection.multiplyPoint3x4(world);
  float w = clipW(viewProjection, world);
  if (std::fabs(w) < kMinClipW) {
    w = std::copysign(kMinClipW, w);
  }
  return {toViewport(clip.x / w), toViewport(clip.y / w),
          Vector3::dot(world - cameraPos, cameraForward)};
}

Vector3 viewportToWorld(const Matrix4& viewProjection, const Vector3& cameraPos,
                        const Vector3& cameraForward, Vector3 viewport) {
  Ray ray = viewportPointToRay(viewProjection, Vector2{viewport.x, viewport.y});
  float along = Vector3::dot(ray.direction, cameraForward);
  if (along == 0.0f) {
    return ray.origin;
  }
  // Depth runs along cameraForward, not along the ray, so slanted rays go further: from depth 1 to
  // 10 with along 0.9, distance is 10.
  float distance = (viewport.z - Vector3::dot(ray.origin - cameraPos, cameraForward)) / along;
  return ray.point(distance);
}

Ray viewportPointToRay(const Matrix4& viewProjection, Vector2 viewport) {
  Matrix4 inverse = viewProjection.inverse();
  float x = toNdc(viewport.x);
  float y = toNdc(viewport.y);
  // Near is unprojected from NDC z = -1 and far from 1, so the matrix must use that depth range.
  Vector3 nearPoint = inverse.multiplyPoint({x, y, -1.0f});
  Vector3 farPoint = inverse.multiplyPoint({x, y, 1.0f});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray viewportPointToRay(const Matrix4& viewProjection, Vector3 viewport) {
  return viewportPointToRay(viewProjection, Vector2{viewport.x, viewport.y});
}

}  // namespace th
