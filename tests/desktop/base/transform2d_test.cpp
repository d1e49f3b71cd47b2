// tests/desktop/base/transform2d_test.cpp - Transform2D flags, products, rectangles, inverse and interpolation.
#include "desktop/base/transform2d.h"

#include "desktop/base/matrix4.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks how Transform2D keeps its nine matrix elements and its two flags, identity and
// translationOnly, consistent with one another. The tests build transforms through the setters,
// then compare elements, flags and mapped points with values worked out by hand. The helper here
// keeps a rotation and adds an offset, giving a general matrix, while setTranslation gives the
// pure translation case. As the tests read them, m[0], m[1] and m[3], m[4] are the images of the x
// and y axes, m[6], m[7] the offset, and m[2], m[5] the projective terms.
Transform2D rotated(float angle, float tx, float ty) {
  Transform2D t = Transform2D::rotation(angle);
  t.setTranslationPart({tx, ty});
  return t;
}

// Compares per coordinate rather than by distance; callers whose arithmetic loses more precision
// pass a wider tolerance, as the inverse test does with 1e-4.
void expectPointNear(Vec2f actual, Vec2f expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Transform2D, TranslationFlags) {
  Transform2D t;
  EXPECT_TRUE(t.identity);
  EXPECT_TRUE(t.translationOnly);
  t.translate(0, 0);
  EXPECT_FALSE(t.identity) << "translate clears identity even when nothing moves";
  EXPECT_TRUE(t.translationOnly);

  struct Case {
    Vec2f t;
    bool identity;
  };
  // The flag follows the size of the offset, not exact zero: 1e-21 still counts as identity and
  // 1e-19 no longer does.
  const Case cases[] = {{{0, 0}, true}, {{1e-21f, -1e-21f}, true}, {{0, 1e-19f}, false}, {{3, 4}, false}};
  for (const Case& c : cases) {
    // Starting from a rotation shows that setTranslation resets the linear part to 1, 0, ..., 1
    // and turns translationOnly back on, instead of just writing the offset.
    Transform2D s = Transform2D::rotation(1);
    s.setTranslation(c.t);
    EXPECT_EQ(s.identity, c.identity) << c.t.x << " " << c.t.y;
    EXPECT_TRUE(s.translationOnly);
    EXPECT_EQ(s.m[0], 1);
    EXPECT_EQ(s.m[1], 0);
    EXPECT_EQ(s.m[8], 1);
  }

  Transform2D part;
  // Unlike setTranslation, setTranslationPart leaves the linear elements alone. It can clear
  // identity but does not restore it, so a false flag does not prove that the matrix differs from
  // the identity.
  part.setTranslationPart({0, 0});
  EXPECT_TRUE(part.identity);
  part.setTranslationPart({2, 0});
  EXPECT_FALSE(part.identity);
  part.setTranslationPart({0, 0});
  EXPECT_FALSE(part.identity) << "identity, once lost, is not recomputed";
  Transform2D turned = Transform2D::rotation(0.5f);
  turned.setTranslationPart({5, 6});
  EXPECT_NEAR(turned.m[0], std::cos(0.5f), 1e-7);
  EXPECT_EQ(turned.m[6], 5);
  EXPECT_FALSE(turned.translationOnly);
}

TEST(Transform2D, IsTranslationToleratesTinyLinearNoise) {
  struct Case {
    int index;
    float value;
    bool translation;
  };
  // The tolerance on a linear element lies between 9e-6 and 2e-5, around 1 for elements 0 and 4
  // and around 0 for 1, 2 and 5. The projective terms are judged like the linear ones.
  const Case cases[] = {{0, 1 + 5e-6f, true}, {0, 1 + 2e-5f, false}, {1, 9e-6f, true},
                        {2, 2e-5f, false},    {4, 1 - 9e-6f, true},  {5, -2e-5f, false}};
  for (const Case& c : cases) {
    Transform2D t;
    // setMatrix clears the flags even when it copies an identity, so isTranslation has to judge
    // the elements themselves; the direct write to m on the next line updates no flag.
    t.setMatrix(Transform2D());
    t.m[c.index] = c.value;
    EXPECT_FALSE(t.translationOnly);
    EXPECT_EQ(t.isTranslation(), c.translation) << "element " << c.index;
  }
}

TEST(Transform2D, ScaleRotateAndMatrixCopiesClearBothFlags) {
  Transform2D s;
  s.scale(2, 3);
  EXPECT_FALSE(s.identity);
  EXPECT_FALSE(s.translationOnly);
  expectPointNear(s.apply({1, 1}), {2, 3});
  Transform2D r;
  r.rotate(float(M_PI / 2));
  expectPointNear(r.apply({1, 0}), {0, 1});
  EXPECT_FALSE(r.translationOnly);
  Transform2D part = rotated(0, 7, 8);
  // Replacing the rotation keeps the offset: a half turn takes (1, 0) to (-1, 0), and adding (7,
  // 8) gives (6, 8).
  part.setRotationPart(float(M_PI));
  expectPointNear(part.apply({1, 0}), {6, 8});
}

TEST(Transform2D, ProductsComposeTheMappings) {
  Transform2D a = rotated(0.7f, 3, -1), b = rotated(-0.2f, 1, 2);
  b.scale(2, 0.5f);
  Transform2D ab;
  // The product maps a point through b first and then through a, so swapping the operands changes
  // the result.
  Transform2D::multiply(a, b, ab);
  EXPECT_FALSE(ab.identity);
  EXPECT_FALSE(ab.translationOnly);
  // The three points do not lie on one line, so agreement at them fixes the whole affine map.
  for (Vec2f p : {Vec2f{0, 0}, Vec2f{1, 2}, Vec2f{-3, 0.5f}}) expectPointNear(ab.apply(p), a.apply(b.apply(p)));

  // Translations add; identity follows the sum.
  Transform2D t1, t2;
  t1.setTranslation({1, 2});
  t2.setTranslation({-1, -2});
  Transform2D sum;
  Transform2D::multiply(t1, t2, sum);
  EXPECT_TRUE(sum.translationOnly);
  EXPECT_TRUE(sum.identity);

  // Identity-flagged operands are skipped, the other one copied with its flags.
  Transform2D copy;
  Transform2D::multiply(Transform2D(), b, copy);
  EXPECT_TRUE(copy.equals(b));
  EXPECT_FALSE(copy.translationOnly);
  Transform2D chained = a;
  // multiplyBy puts the argument on the right, like multiply(chained, b), and both changes the
  // object and returns the result.
  Transform2D returned = chained.multiplyBy(b);
  EXPECT_TRUE(chained.equals(ab));
  EXPECT_TRUE(returned.equals(ab));
}

TEST(Transform2D, ApplyToRect) {
  Transform2D mirror;
  mirror.setTranslation({10, 20});
  Rectf moved = mirror.applyToRect({1, 2, 3, 4});
  EXPECT_EQ(moved.x, 11);
  EXPECT_EQ(moved.y, 22);
  EXPECT_EQ(moved.width, 3);
  EXPECT_EQ(moved.height, 4);

  Transform2D flip;
  flip.scale(-1, 1);
  Rectf flipped = flip.applyToRect({1, 2, 3, 4});
  // Mirroring takes the span 1 to 4 to -4 to -1. The rectangle is rebuilt from its smaller edge,
  // so the width stays a positive 3.
  EXPECT_EQ(flipped.x, -4);
  EXPECT_EQ(flipped.width, 3);

  Transform2D turn = rotated(float(M_PI / 4), 5, 5);
  const Rectf r{0, 0, 10, 4};
  Rectf box = turn.applyToRect(r);
  for (Vec2f corner : {Vec2f{0, 0}, Vec2f{10, 0}, Vec2f{0, 4}, Vec2f{10, 4}}) {
    Vec2f p = turn.apply(corner);
    EXPECT_GE(p.x, box.x - 1e-4f);
    EXPECT_LE(p.x, box.x + box.width + 1e-4f);
    EXPECT_GE(p.y, box.y - 1e-4f);
    EXPECT_LE(p.y, box.y + box.height + 1e-4f);
  }
  // At 45 degrees both sides of the box are 10 cos 45 + 4 sin 45 = 14 / sqrt(2), about 9.9.
  // Together with the corner checks this shows the box is tight as well as large enough.
  EXPECT_NEAR(box.width, 14 / std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(box.height, 14 / std::sqrt(2.0f), 1e-4);
}

TEST(Transform2D, InverseUndoesTheTransform) {
  Transform2D general = rotated(1.1f, -4, 9);
  general.scale(3, -0.5f);
  Transform2D shifted;
  shifted.setTranslation({2, -3});
  for (const Transform2D& t : {general, shifted}) {
    Transform2D inv = t.inverse();
    for (Vec2f p : {Vec2f{0, 0}, Vec2f{1, 2}, Vec2f{-3, 0.5f}}) expectPointNear(inv.apply(t.apply(p)), p, 1e-4f);
  }
  // Inverting keeps the flag category: a translation stays translationOnly, the identity stays
  // identity, and a general matrix gains neither.
  EXPECT_TRUE(shifted.inverse().translationOnly);
  EXPECT_FALSE(general.inverse().translationOnly);
  EXPECT_TRUE(Transform2D().inverse().identity);
}

TEST(Transform2D, SingularTransformsInvertToTheIdentityWithoutTrapping) {
  Transform2D flat;
  // A zero x scale makes the determinant 0, so no inverse exists. Callers get a flagged identity
  // back, not infinities or NaNs, and so cannot tell this case from a true identity by the result.
  flat.scale(0, 1);
  Transform2D inv = flat.inverse();
  EXPECT_TRUE(inv.equals(Transform2D()));
  EXPECT_TRUE(inv.identity);
}

TEST(Transform2D, Equals) {
  Transform2D a, b;
  a.setTranslation({1, 2});
  b.setTranslation({1, 2});
  EXPECT_TRUE(a.equals(b));
  b.setTranslation({1, 2.001f});
  EXPECT_FALSE(a.equals(b));
  Transform2D r1 = rotated(0.3f, 1, 1), r2 = r1;
  EXPECT_TRUE(r1.equals(r2));
  r2.m[2] = 0.5f;  // the projective terms count outside the translation case
  EXPECT_FALSE(r1.equals(r2));
}

TEST(Transform2D, ToMatrix4PlacesTheElementsAndLeavesTheFlags) {
  Transform2D t = rotated(0.4f, 7, 8);
  t.m[2] = 0.1f;
  t.m[5] = 0.2f;
  const float values[16] = {};
  Matrix4 out(values, 0);
  t.toMatrix4(out);
  // The 3 by 3 columns spread into 4 by 4 ones: the third component moves to index 3 or 7, the
  // offset to 12 and 13, and the z axis becomes 0, 0, 1, 0. The target starts as zeros, so the
  // ones at 10 and 15 must come from toMatrix4.
  const float expected[16] = {t.m[0], t.m[1], 0, 0.1f, t.m[3], t.m[4], 0, 0.2f, 0, 0, 1, 0, 7, 8, 0, 1};
  for (int i = 0; i < 16; i++) EXPECT_EQ(out.m[i], expected[i]) << i;
  EXPECT_FALSE(out.identity);
  EXPECT_FALSE(out.affine);
}

TEST(Transform2D, InterpolateAngles) {
  struct Case {
    float from, to, t, expected;
  };
  // The turn takes the shorter way and the result is not wrapped. From 350 to 10 is +20, so
  // halfway is 360, not 0; from -170 to 170 is -20, so a quarter gives -175. A full 720 counts as
  // no turn at all.
  const Case degrees[] = {{350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45}, {-170, 170, 0.25f, -175},
                          {0, 720, 0.5f, 0}};
  for (const Case& c : degrees)
    EXPECT_FLOAT_EQ(interpolateAngleDegrees(c.from, c.to, c.t), c.expected) << c.from << " -> " << c.to;
  const float pi = float(M_PI);
  EXPECT_NEAR(interpolateAngle(pi - 0.1f, -pi + 0.1f, 0.5f), pi, 1e-5);
  EXPECT_NEAR(interpolateAngle(0.1f, 0.5f, 0.5f), 0.3f, 1e-6);
}

TEST(Transform2D, InterpolateTransforms) {
  Transform2D a = rotated(0.2f, 1, 2), b = rotated(1.0f, 5, 6);
  a.scale(2, 3);
  // At t = 1 the elements equal those of b exactly, while the checks at t = 0 allow for rounding.
  Transform2D atOne = Transform2D::interpolate(a, b, 1);
  for (int i = 0; i < 9; i++) EXPECT_EQ(atOne.m[i], b.m[i]);

  Transform2D atZero = Transform2D::interpolate(a, b, 0);
  EXPECT_NEAR(std::atan2(atZero.m[1], atZero.m[0]), 0.2f, 1e-6);
  EXPECT_NEAR(std::hypot(atZero.m[0], atZero.m[1]), 2, 1e-5);
  EXPECT_NEAR(std::hypot(atZero.m[3], atZero.m[4]), 3, 1e-5);

  // Angle, scale and offset are blended separately: the angle is (0.2 + 1.0) / 2 = 0.6, the x
  // scale (2 + 1) / 2 = 1.5 and the offset (3, 4). Blending the elements directly would shrink the
  // axes as they turn.
  Transform2D half = Transform2D::interpolate(a, b, 0.5f);
  EXPECT_NEAR(std::atan2(half.m[1], half.m[0]), 0.6f, 1e-5);
  EXPECT_NEAR(std::hypot(half.m[0], half.m[1]), 1.5f, 1e-5);
  EXPECT_NEAR(half.m[6], 3, 1e-5);
  EXPECT_NEAR(half.m[7], 4, 1e-5);
  EXPECT_FALSE(half.translationOnly);

  Transform2D t1, t2;
  t1.setTranslation({0, 10});
  t2.setTranslation({4, 0});
  // Two pure translations give a pure translation: a quarter of the way, x is 0 + 0.25 * 4 = 1 and
  // y is 10 - 0.25 * 10 = 7.5.
  Transform2D between = Transform2D::interpolate(t1, t2, 0.25f);
  EXPECT_TRUE(between.translationOnly);
  EXPECT_FLOAT_EQ(between.m[6], 1);
  EXPECT_FLOAT_EQ(between.m[7], 7.5f);
}

}  // namespace
