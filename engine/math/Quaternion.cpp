#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace th {

namespace {
// Past this |dot| two rotations are so close that slerp falls back to a normalised lerp.
constexpr float kSlerpLinearThreshold = 0.9995f;
// Below this cos(x) the Euler read-back is at gimbal lock and z is folded into y.
constexpr double kGimbalCos = 1e-4;
constexpr double kFullTurnD = 360.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;
// Within this of -1 the dot of two directions means they point opposite ways.
constexpr float kOppositeDotTolerance = 1e-6f;
// Below this squared length a cross product means its inputs are parallel.
constexpr float kParallelSqrTolerance = 1e-6f;

double wrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, kFullTurnD);
  if (wrapped < 0.0) {
    wrapped += kFullTurnD;
  }
  // Rounding can land exactly on 360 (or give -0), which reads back as 0.
  return wrapped >= kFullTurnD || wrapped == 0.0 ? 0.0 : wrapped;
}

Quaternion fromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  // Columns right, up, forward form the rotation matrix m[row][col].
  float m00 = right.x, m01 = up.x, m02 = forward.x;
  float m10 = right.y, m11 = up.y, m12 = forward.y;
  float m20 = right.z, m21 = up.z, m22 = forward.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

}  // namespace

Quaternion Quaternion::euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees) {
  Quaternion q = angleAxis(yDegrees, Vector3::up()) * angleAxis(xDegrees, Vector3::right()) *
                 angleAxis(zDegrees, Vector3::forward());
  // q and -q are the same rotation; one sign (w >= 0) makes Euler results comparable.
  return q.w < 0.0f ? negated(q) : q;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 unit = axis.normalized();
  if (unit == Vector3::zero()) {
    return identity();
  }
  // Halve in double so large angles (many turns) keep their precision.
  double half = static_cast<double>(degrees) * 0.5 / kRad2DegD;
  float s = static_cast<float>(std::sin(half));
  return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) {
    return identity();
  }
  Vector3 r = Vector3::cross(up, f).normalized();
  if (r == Vector3::zero()) {
    return fromToRotation(Vector3::forward(), f);
  }
  return fromBasis(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) {
    return identity();
  }
  float d = Vector3::dot(a, b);
  if (d < -1.0f + kOppositeDotTolerance) {
    // Opposite directions: any axis at right angles will do; pick one that is not parallel to a.
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < kParallelSqrTolerance) {
      axis = Vector3::cross(Vector3::up(), a);
    }
    axis = axis.normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // The half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between.
  Vector3 c = Vector3::cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return slerpUnclamped(a, b, mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = dot(a, b);
  if (d < 0.0f) {
    b = negated(b);
    d = -d;
  }
  if (d > kSlerpLinearThreshold) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(d);
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  t = mathf::clamp01(t);
  if (dot(a, b) < 0.0f) {
    b = negated(b);
  }
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  // The relative rotation's vector part and w give the half angle without acos's loss near 0.
  Quaternion delta = inverse(a) * b;
  float vectorLength = Vector3{delta.x, delta.y, delta.z}.magnitude();
  return 2.0f * std::atan2(vectorLength, std::fabs(delta.w)) * mathf::Rad2Deg;
}

Quaternion Quaternion::inverse(Quaternion q) {
  float sqrLength = dot(q, q);
  if (sqrLength <= 0.0f) {
    return identity();
  }
  return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float total = angle(from, to);
  if (total <= maxDegrees || total == 0.0f) {
    return to;
  }
  return slerpUnclamped(from, to, maxDegrees / total);
}

Vector3 Quaternion::eulerAngles() const {
  // Work in double: the read-back divides by cos(x), which is small near the poles.
  double qx = x, qy = y, qz = z, qw = w;
  double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (norm <= 0.0) {
    return Vector3::zero();
  }
  qx /= norm;
  qy /= norm;
  qz /= norm;
  qw /= norm;
  // Matrix entries of R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
  // m10 = cos x sin z, m11 = cos x cos z.
  double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  double m02 = 2.0 * (qx * qz + qw * qy);
  double m10 = 2.0 * (qx * qy + qw * qz);
  double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double m12 = 2.0 * (qy * qz - qw * qx);
  double m20 = 2.0 * (qx * qz - qw * qy);
  double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  double cosX = std::hypot(m10, m11);
  double ex = std::atan2(-m12, cosX);
  double ey = 0.0;
  double ez = 0.0;
  if (cosX > kGimbalCos) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // At x = +-90 only y -+ z is defined: report it all as y with z = 0.
    ey = std::atan2(-m20, m00);
  }
  return {static_cast<float>(wrapDegrees(ex * kRad2DegD)),
          static_cast<float>(wrapDegrees(ey * kRad2DegD)),
          static_cast<float>(wrapDegrees(ez * kRad2DegD))};
}

Quaternion Quaternion::normalized() const {
  float length = std::sqrt(dot(*this, *this));
  if (length <= 0.0f) {
    return identity();
  }
  return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::forward() const { return *this * Vector3::forward(); }
Vector3 Quaternion::up() const { return *this * Vector3::up(); }
Vector3 Quaternion::right() const { return *this * Vector3::right(); }

}  // namespace th
