#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace th {

/// A 4x4 matrix stored column-major as OpenGL expects: m[col * 4 + row].
///
/// Clip space: view space is the engine frame with the camera at the origin looking along +Z
/// (x right, y up). perspective() and ortho() map it to OpenGL clip space with clip.w = view z,
/// so x and y keep their direction, NDC z runs from -1 at the near plane to +1 at the far plane,
/// and a larger depth is farther (glDepthFunc(GL_LESS), glClearDepth(1)). Nothing mirrors on the
/// way, so a triangle wound clockwise seen from the camera in view space is clockwise on screen.
/// A camera's view matrix is view(position, rotation) = inverse(trs(position, rotation, one)).
struct Matrix4 {
  float m[16] = {};

  static Matrix4 identity();
  /// Moves points by t (metres).
  static Matrix4 translation(Vector3 t);
  static Matrix4 rotation(Quaternion q);
  static Matrix4 scale(Vector3 s);
  /// Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4 trs(Vector3 t, Quaternion r, Vector3 s);
  /// World to camera space for a camera at position with rotation (no scale).
  static Matrix4 view(Vector3 position, Quaternion rotation);
  /// Perspective projection; fovYDegrees: full vertical field of view; aspect: width / height;
  /// near, far: positive distances along the view +Z (metres).
  static Matrix4 perspective(float fovYDegrees, float aspect, float near, float far);
  /// Orthographic projection of the view box [l, r] x [b, t] x [n, f] (metres, view +Z is far).
  static Matrix4 ortho(float left, float right, float bottom, float top, float near, float far);

  /// Element at (row, col), both 0..3.
  float at(int row, int col) const { return m[col * 4 + row]; }
  /// Element at (row, col), both 0..3.
  float& at(int row, int col) { return m[col * 4 + row]; }

  /// Transforms a point, dividing by w when w is not zero.
  Vector3 multiplyPoint(Vector3 p) const;
  /// Transforms a point by the affine part only (no projection, no divide).
  Vector3 multiplyPoint3x4(Vector3 p) const;
  /// Transforms a direction: the upper 3x3 part, no translation.
  Vector3 multiplyVector(Vector3 v) const;
  /// The inverse; a singular matrix gives the all-zero matrix.
  Matrix4 inverse() const;
  Matrix4 transpose() const;
  /// The translation column.
  Vector3 position() const { return {m[12], m[13], m[14]}; }

  bool operator==(const Matrix4& o) const;
};

/// Product: (a * b) applies b first, then a.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace th
