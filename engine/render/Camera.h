#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Frustum.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace th {

/// A perspective view of the world. The main camera is the enabled camera tagged
/// "MainCamera" (or else the first enabled one).
class Camera : public Behaviour<Camera> {
public:
  static constexpr float kDefaultFieldOfView = 60;
  static constexpr float kDefaultNear = 0.3f;
  static constexpr float kDefaultFar = 1000;
  static constexpr float kDefaultAspect = 16.0f / 9.0f;

  /// Degrees, vertical.
  float fieldOfView() const { return fov_; }
  void setFieldOfView(float degrees);
  /// Metres.
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float metres);
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float metres);
  /// Width / height of the picture; the render system sets it from the window.
  float aspect() const { return aspect_; }
  void setAspect(float aspect);
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color color) { background_ = color; }

  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  Frustum frustum() const { return Frustum::fromViewProjection(viewProjection()); }
  /// (0, 0) bottom-left, (1, 1) top-right, z: metres in front of the camera.
  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Ray viewportPointToRay(Vector2 viewport) const;

private:
  float fov_ = kDefaultFieldOfView;
  float near_ = kDefaultNear;
  float far_ = kDefaultFar;
  float aspect_ = kDefaultAspect;
  Color background_ = Color{0.55f, 0.7f, 0.88f, 1};
};

/// The sun: a directional light shining along its object's forward axis.
class Light : public Behaviour<Light> {
public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  /// 1 is full strength.
  float intensity() const { return intensity_; }
  void setIntensity(float intensity) { intensity_ = intensity; }
  /// World direction the light travels.
  Vector3 direction() const;

private:
  Color color_ = Color{1, 0.96f, 0.88f, 1};
  float intensity_ = 1;
};

}  // namespace th
