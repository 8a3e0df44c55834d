/*
 * Builds, combines, inverts and applies 4x4 transforms for column vectors, with the translation in
 * the last column. Most code goes through at(row, col), which hides the column-major storage,
 * while inverse works on the flat array. The composite builders trs and view write their result
 * directly instead of multiplying full matrices. Points take either the projective or the affine
 * route, and both rely on multiplyVector for the upper 3x3 part.
 */
#include "engine/math/Matrix4.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace th {

namespace {
constexpr int kSize = 4;
constexpr int kCount = 16;
}  // namespace

Matrix4 Matrix4::identity() {
  Matrix4 r;
  for (int i = 0; i < kSize; ++i) {
    r.at(i, i) = 1.0f;
  }
  return r;
}

Matrix4 Matrix4::translation(Vector3 t) {
  Matrix4 r = identity();
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::rotation(Quaternion q) {
  // Each column of a rotation is where one axis lands, so the rotated x, y and z axes are the
  // matrix. Their order here must match the engine frame: x right, y up, z forward.
  Vector3 columns[3] = {q.right(), q.up(), q.forward()};
  Matrix4 r = identity();
  for (int col = 0; col < 3; ++col) {
    r.at(0, col) = columns[col].x;
    r.at(1, col) = columns[col].y;
    r.at(2, col) = columns[col].z;
  }
  return r;
}

Matrix4 Matrix4::scale(Vector3 s) {
  Matrix4 r = identity();
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

// Scaling before rotating multiplies each rotation column by one factor, and moving last just
// fills the fourth column. The result equals translation(t) * rotation(q) * scale(s) up to
// rounding, without two full products.
Matrix4 Matrix4::trs(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4 r = rotation(q);
  float factors[3] = {s.x, s.y, s.z};
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      r.at(row, col) *= factors[col];
    }
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::view(Vector3 position, Quaternion rotation) {
  // The inverse of a rigid pose is its transposed rotation and the rotated-back translation.
  Matrix4 r = Matrix4::rotation(rotation).transpose();
  // At this point r holds only the inverse rotation, which turns the negated position into camera
  // axes. With no rotation and a camera at (0, 0, -10), the translation is (0, 0, 10), so the
  // world origin lies 10 ahead of the camera.
  Vector3 t = r.multiplyVector(-position);
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::perspective(float fovYDegrees, float aspect, float near, float far) {
  // A 90 degree field of view gives focal = 1 / tan(45) = 1, so a point as high as it is deep
  // lands on the top edge. A wider angle gives a smaller focal and shrinks the image.
  float focal = 1.0f / std::tan(fovYDegrees * mathf::Deg2Rad * 0.5f);
  Matrix4 r;
  r.at(0, 0) = focal / aspect;
  r.at(1, 1) = focal;
  // These two terms set depth after the divide by w. With near 1 and far 3 they are 2 and -3: z =
  // 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1. near and far must differ.
  r.at(2, 2) = (far + near) / (far - near);
  r.at(2, 3) = -2.0f * far * near / (far - near);
  // Copies view z into w. The matrix starts from zeros rather than identity so that element (3, 3)
  // stays 0 and w is exactly z.
  r.at(3, 2) = 1.0f;
  return r;
}

Matrix4 Matrix4::ortho(float left, float right, float bottom, float top, float near, float far) {
  Matrix4 r = identity();
  // Scale and offset together map each range onto [-1, 1]: left 0 and right 800 give 0.0025 and
  // -1, so x = 800 lands on 1. Opposite sides must differ, as their difference is the divisor. The
  // bottom row stays that of identity, so w is 1 for points.
  r.at(0, 0) = 2.0f / (right - left);
  r.at(1, 1) = 2.0f / (top - bottom);
  r.at(2, 2) = 2.0f / (far - near);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(far + near) / (far - near);
  return r;
}

Vector3 Matrix4::multiplyPoint(Vector3 p) const {
  Vector3 v = multiplyPoint3x4(p);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // For a perspective matrix w is 0 in the camera's own plane, where no projected point exists;
  // the undivided vector is returned there.
  return w != 0.0f ? v / w : v;
}

Vector3 Matrix4::multiplyPoint3x4(Vector3 p) const {
  return multiplyVector(p) + position();
}

Vector3 Matrix4::multiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::inverse() const {
  // Cofactor expansion in double: view-projection matrices mix metres with tiny reciprocals.
  double a[kCount];
  std::copy(m, m + kCount, a);
  double inv[kCount];
  // Each inv entry is a signed 3x3 determinant already placed at its transposed position, so
  // dividing the whole array by the determinant finishes the inverse. The signs and indices depend
  // on each other, so change an entry only as a whole.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
           a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
           a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
           a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
           a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
            a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
           a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
           a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
            a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
            a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
           a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
           a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
            a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
            a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses four finished cofactors: the first stored column of the input times the first row of
  // inv.
  double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4 r;
  // Only an exact zero counts as singular, so a nearly singular matrix still yields an inverse,
  // with very large elements. The finite check catches NaN or infinity coming from the input. r is
  // still all zeros here.
  if (det == 0.0 || !std::isfinite(det)) {
    return r;
  }
  for (int i = 0; i < kCount; ++i) {
    r.m[i] = static_cast<float>(inv[i] / det);
  }
  return r;
}

Matrix4 Matrix4::transpose() const {
  Matrix4 r;
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      r.at(row, col) = at(col, row);
    }
  }
  return r;
}

// Compares elements exactly, with no tolerance, so matrices reached by different calculations may
// differ through rounding.
bool Matrix4::operator==(const Matrix4& o) const { return std::equal(m, m + kCount, o.m); }

// Order matters: with a moving x by 1 and b doubling it, x = 3 becomes 2 * 3 + 1 = 7, while the
// swapped product gives 8.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < kSize; ++k) {
        sum += a.at(row, k) * b.at(k, col);
      }
      r.at(row, col) = sum;
    }
  }
  return r;
}

}  // namespace th
