#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace th {

/// Where world lands in the camera's view: x, y in [0, 1] across it with (0, 0) bottom-left,
/// z the distance in front of the camera along cameraForward (metres). Points behind the camera
/// come out mirrored with z < 0; nothing is clamped.
Vector3 worldToViewport(const Matrix4& viewProjection, const Vector3& cameraPos,
                        const Vector3& cameraForward, Vector3 world);

/// The world point at viewport (x, y) lying viewport.z metres in front of the camera.
Vector3 viewportToWorld(const Matrix4& viewProjection, const Vector3& cameraPos,
                        const Vector3& cameraForward, Vector3 viewport);

/// The ray from the near plane through viewport point (x, y) ((0, 0) bottom-left), unit direction.
Ray viewportPointToRay(const Matrix4& viewProjection, Vector2 viewport);

/// As above; viewport.z is ignored.
Ray viewportPointToRay(const Matrix4& viewProjection, Vector3 viewport);

}  // namespace th
