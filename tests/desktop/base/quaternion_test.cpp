// tests/desktop/base/quaternion_test.cpp - Quaternion formulas, composition, interpolation and Euler angles.
#include "desktop/base/quaternion.h"

#include "tests/desktop/base/matrix_test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

const float kPi = float(M_PI);

void expectNear(const Vec3f& a, const Vec3f& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

void expectNear(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
  EXPECT_NEAR(a.w, b.w, tolerance);
}

Vec3f rotated(const Quaternion& q, Vec3f v) {
  q.rotateVector(v);
  return v;
}

TEST(Quaternion, AxisAngleAndBack) {
  Quaternion none = Quaternion::fromAxisAngle(0, {0, 1, 0});
  expectNear(none, {0, 0, 0, 1}, 0);
  Quaternion half = Quaternion::fromAxisAngle(kPi, {1, 0, 0});
  EXPECT_FLOAT_EQ(half.x, 1);
  EXPECT_EQ(half.y, 0);
  EXPECT_NEAR(half.w, 0, 1e-7);
  expectNear(Quaternion::fromAxisAngle(Vec3f{0, 0, 1}, 0.5f), Quaternion::fromAxisAngle(0.5f, {0, 0, 1}), 0);

  Quaternion q = Quaternion::fromAxisAngle(1.2f, {0.6f, 0, 0.8f});
  EXPECT_NEAR(q.angle(), 1.2f, 1e-6);
  expectNear(q.axis(), {0.6f, 0, 0.8f});
}

TEST(Quaternion, AxisOfATurnByNothingIsNonFiniteNotATrap) {
  Vec3f identityAxis = Quaternion().axis();
  EXPECT_TRUE(std::isnan(identityAxis.x));
  // Too small a turn for w to leave 1 in single precision: x / 0.
  Quaternion tiny = Quaternion::fromAxisAngle(1e-4f, {1, 0, 0});
  ASSERT_EQ(tiny.w, 1.0f);
  EXPECT_TRUE(std::isinf(tiny.axis().x));
}

TEST(Quaternion, RotateVectorTurnsCounterClockwise) {
  expectNear(rotated(Quaternion::fromAxisAngle(kPi / 2, {0, 0, 1}), {1, 0, 0}), {0, 1, 0});
  expectNear(rotated(Quaternion::fromAxisAngle(kPi / 2, {1, 0, 0}), {0, 1, 0}), {0, 0, 1});
  expectNear(rotated(Quaternion::fromAxisAngle(kPi / 2, {0, 1, 0}), {0, 0, 1}), {1, 0, 0});
}

TEST(Quaternion, MultiplyRotatesByTheFirstThenTheSecond) {
  RandomRigid random(17);
  for (int n = 0; n < 100; n++) {
    Quaternion a = random.rotation(), b = random.rotation();
    Vec3f v{0.5f, -1, 2};
    expectNear(rotated(Quaternion::multiply(a, b), v), rotated(b, rotated(a, v)), 1e-5f);
  }
  // About z, a quarter turn followed by x: (1, 0, 0) -> (0, 1, 0) -> (0, 0, 1).
  Quaternion zThenX = Quaternion::multiply(Quaternion::fromAxisAngle(kPi / 2, {0, 0, 1}),
                                           Quaternion::fromAxisAngle(kPi / 2, {1, 0, 0}));
  expectNear(rotated(zThenX, {1, 0, 0}), {0, 0, 1});
}

TEST(Quaternion, PureQuaternionProductsAndConjugation) {
  Quaternion q = Quaternion::fromAxisAngle(0.9f, {0, 0.6f, 0.8f});
  Vec3f v{1, 2, 3};
  Quaternion pure{v.x, v.y, v.z, 0};
  // q·v·q* is the rotation; q·(v, 0) then ·q* through the two helpers.
  Quaternion left = Quaternion::multiplyVector(q, v);
  Quaternion both = Quaternion::multiply(q.conjugate(), left);  // Hamilton product left·q*
  expectNear({both.x, both.y, both.z}, rotated(q, v));
  EXPECT_NEAR(both.w, 0, 1e-5);
  Quaternion right = Quaternion::vectorMultiply(v, q);
  Quaternion viaRight = Quaternion::multiply(right, q.conjugate());  // q*·(v, 0)·q
  expectNear({viaRight.x, viaRight.y, viaRight.z}, rotated(q.conjugate(), v));

  Quaternion back = pure;
  q.inverseRotate(back);
  expectNear({back.x, back.y, back.z}, rotated(q.conjugate(), v));
  Quaternion conjugated = pure;
  conjugated.conjugateBy(q);
  expectNear(conjugated, back);
}

TEST(Quaternion, ArithmeticOperators) {
  Quaternion a{1, 2, 3, 4}, b{0.5f, -1, 2, 0};
  expectNear(a + b, {1.5f, 1, 5, 4}, 0);
  expectNear(a - b, {0.5f, 3, 1, 4}, 0);
  expectNear(2.0f * a, {2, 4, 6, 8}, 0);
  expectNear(a / 2, {0.5f, 1, 1.5f, 2}, 0);
  Quaternion c = a;
  c += b;
  c -= b;
  c *= 3;
  c /= 3;
  expectNear(c, a, 1e-6f);
  Quaternion s;
  expectNear(s.set({1, 2, 3}, 4), a, 0);
  expectNear(s.set(4, 3, 2, 1), {4, 3, 2, 1}, 0);
  expectNear(s, {4, 3, 2, 1}, 0);
}

TEST(Quaternion, SlerpTakesTheShortArcAndSwitchesToNlerpWhenClose) {
  Quaternion q = Quaternion::fromAxisAngle(0.8f, {0, 1, 0});
  for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) expectNear(Quaternion::slerp(q, q * -1.0f, t), q);

  Quaternion a = Quaternion::fromAxisAngle(0.2f, {1, 0, 0}), b = Quaternion::fromAxisAngle(1.4f, {1, 0, 0});
  Quaternion mid = Quaternion::slerp(a, b, 0.5f);
  EXPECT_NEAR(mid.angle(), 0.8f, 1e-5);
  EXPECT_NEAR(mid.dot(mid), 1, 1e-6);

  // Two unit quaternions whose dot product is exactly the given value.
  auto pair = [](float d, Quaternion& p, Quaternion& r) {
    p = {0, 0, 0, 1};
    r = {std::sqrt(1 - d * d), 0, 0, d};
  };
  struct Case {
    float d;
    bool linear;
  };
  for (Case c : {Case{0.95f, true}, Case{0.9499f, false}}) {
    Quaternion p, r;
    pair(c.d, p, r);
    ASSERT_EQ(p.dot(r), c.d);
    const float t = 0.3f;
    Quaternion got = Quaternion::slerp(p, r, t);
    Quaternion linear = Quaternion::nlerp(p, r, t);
    float theta = std::acos(c.d);
    Quaternion spherical = (p * std::sin((1 - t) * theta) + r * std::sin(t * theta)) / std::sin(theta);
    expectNear(got, c.linear ? linear : spherical, 0);
    // The two paths really differ here, so the test tells them apart.
    EXPECT_GT(std::fabs(linear.x - spherical.x), 1e-5f);
  }
}

TEST(Quaternion, EulerAnglesRoundTripAndTheSingularBranch) {
  const Vec3f angles[] = {{0.3f, 0, 0}, {0, 0.7f, 0}, {0, 0, -0.4f}, {0.3f, -1.2f, 0.5f}, {-2, 2.5f, 1.1f}};
  for (const Vec3f& a : angles) {
    Quaternion q = Quaternion::fromEuler(a);
    // bank first, then attitude, then heading: Ry·Rz·Rx.
    Quaternion composed = Quaternion::multiply(
        Quaternion::multiply(Quaternion::fromAxisAngle(a.x, {1, 0, 0}), Quaternion::fromAxisAngle(a.z, {0, 0, 1})),
        Quaternion::fromAxisAngle(a.y, {0, 1, 0}));
    expectNear(q, composed);
    expectNear(q.toEuler(), a, 1e-4f);
  }
  Vec3f singular = Quaternion::fromEuler({0, 0, kPi / 2}).toEuler();
  EXPECT_EQ(singular.x, 0);
  EXPECT_NEAR(singular.y, 0, 1e-6);
  EXPECT_FLOAT_EQ(singular.z, kPi / 2);
  Vec3f down = Quaternion::fromEuler({0, 0.5f, -kPi / 2}).toEuler();
  EXPECT_FLOAT_EQ(down.z, -kPi / 2);
  EXPECT_EQ(down.x, 0);
}

}  // namespace
