/*
 * Compares vectors and quaternions component by component for the maths tests, with a shared
 * default tolerance and the component named on failure.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace th::test {

// The tolerance the worked values are given to.
inline constexpr float kTol = 1e-4f;

inline void expectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol) << "x";
  EXPECT_NEAR(actual.y, expected.y, tol) << "y";
  EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

// Compares components, not rotations: q and -q turn vectors alike but fail here, so the sign
// matters.
inline void expectNear(Quaternion actual, Quaternion expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol) << "x";
  EXPECT_NEAR(actual.y, expected.y, tol) << "y";
  EXPECT_NEAR(actual.z, expected.z, tol) << "z";
  EXPECT_NEAR(actual.w, expected.w, tol) << "w";
}

}  // namespace th::test
