// tests/desktop/base/matrix_test_support.h - reference products, random matrices and comparisons for the matrix tests.
#pragma once

#include "desktop/base/matrix4.h"
#include "desktop/base/quaternion.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>

// The plain column-major product a × b in double precision, flags ignored.
inline void referenceProduct(const float* a, const float* b, double* out) {
  for (int c = 0; c < 4; c++)
    for (int r = 0; r < 4; r++) {
      double sum = 0;
      for (int k = 0; k < 4; k++) sum += double(a[k * 4 + r]) * double(b[c * 4 + k]);
      out[c * 4 + r] = sum;
    }
}

inline ::testing::AssertionResult matricesNear(const float* actual, const double* expected, double tolerance) {
  for (int i = 0; i < 16; i++)
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
      return ::testing::AssertionFailure() << "element " << i << ": " << actual[i] << " vs " << expected[i];
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult matricesNear(const Matrix4& actual, const Matrix4& expected, double tolerance) {
  double e[16];
  for (int i = 0; i < 16; i++) e[i] = expected.m[i];
  return matricesNear(actual.m, e, tolerance);
}

// Rotation matrix about one axis (0 x, 1 y, 2 z), flags clear.
inline Matrix4 axisRotation(int axis, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  int i = (axis + 1) % 3, j = (axis + 2) % 3;
  float v[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  v[i * 4 + i] = c;
  v[i * 4 + j] = s;
  v[j * 4 + i] = -s;
  v[j * 4 + j] = c;
  return Matrix4(v, 0);
}

inline Matrix4 product(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  Matrix4::multiply(a, b, r);
  return r;
}

// A random unit quaternion and a random translation, from a fixed seed.
struct RandomRigid {
  explicit RandomRigid(unsigned seed) : engine(seed) {}

  Quaternion rotation() {
    std::normal_distribution<float> n;
    Quaternion q{n(engine), n(engine), n(engine), n(engine)};
    return q / std::sqrt(q.dot(q));
  }
  Matrix4 transform() {
    std::uniform_real_distribution<float> u(-10, 10);
    Matrix4 m = Matrix4::fromQuaternion(rotation());
    m.setTranslation({u(engine), u(engine), u(engine)});
    return m;
  }
  // Every element in [-2, 2], flags clear.
  Matrix4 general() {
    std::uniform_real_distribution<float> u(-2, 2);
    float v[16];
    for (float& x : v) x = u(engine);
    return Matrix4(v, 0);
  }

  std::mt19937 engine;
};
