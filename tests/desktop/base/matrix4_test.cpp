// tests/desktop/base/matrix4_test.cpp - Matrix4: flags and their fast paths, rotations, inverses.
#include "desktop/base/matrix4.h"

#include "tests/desktop/base/matrix_test_support.h"
#include <gtest/gtest.h>

namespace {

// Numbers are stored column by column, so the last row is elements 3, 7, 11 and 15. Here it is 0 0
// -1 0, which makes the matrix not affine.
const float kProjection[16] = {1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1.2f, -1, 0, 0, -2.2f, 0};
// A quarter turn about z with z doubled, then a translation by 3, 4, 5 in elements 12 to 14.
const float kAffineA[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1};
// The axes are neither unit length nor perpendicular, so mistakes that a pure rotation would hide
// show up here.
const float kAffineB[16] = {1, 2, 0.5f, 0, -0.25f, 1, 3, 0, 2, -1, 1, 0, -7, 0.5f, 2, 1};

TEST(Matrix4, ConstructorAndSetKeepTheFlagsTheirPromise) {
  Matrix4 fresh;
  EXPECT_TRUE(fresh.identity);
  EXPECT_TRUE(fresh.affine);
  EXPECT_EQ(fresh.m[0], 1);
  EXPECT_EQ(fresh.m[15], 1);
  EXPECT_EQ(fresh.m[12], 0);

  float nearlyAffine[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.0000001f};
  struct Case {
    const float* values;
    // With -1 the affine flag is worked out from the last row, 0 clears it and 1 sets it. Clearing
    // it for an affine matrix is allowed and merely gives up the fast path.
    int hint;
    bool affine;
  };
  const Case cases[] = {
      {kAffineA, -1, true},    {kAffineA, 0, false}, {kAffineA, 1, true},
      {nearlyAffine, -1, false}, {kProjection, -1, false},
  };
  for (const Case& c : cases) {
    Matrix4 m(c.values, c.hint);
    EXPECT_FALSE(m.identity);
    EXPECT_EQ(m.affine, c.affine) << "hint " << c.hint;
    Matrix4 fromDoubles;
    double d[16];
    // Each float widens to double and narrows back without loss, so the two matrices can be
    // compared with tolerance 0.
    for (int i = 0; i < 16; i++) d[i] = c.values[i];
    fromDoubles.set(d, c.hint);
    EXPECT_EQ(fromDoubles.affine, m.affine);
    EXPECT_TRUE(matricesNear(fromDoubles, m, 0));
  }
  ASSERT_NE(nearlyAffine[15], 1.0f) << "the last element must really differ from 1";
  Matrix4 cleared(kAffineA, 0);
  // The flag was cleared by the hint above although the numbers are affine, so it has to come back
  // from the last row.
  cleared.updateAffineFlag();
  EXPECT_TRUE(cleared.affine);
  EXPECT_FALSE(cleared.identity);
}

TEST(Matrix4, MultiplyingByAnIdentityFlaggedMatrixCopiesTheOtherWithItsFlags) {
  Matrix4 projective(kProjection, 0);
  // The destination starts with other numbers and its affine flag set, so a flag left over from
  // before the product would be noticed.
  Matrix4 result(kAffineA, 1);
  Matrix4::multiply(Matrix4(), projective, result);
  EXPECT_TRUE(matricesNear(result, projective, 0));
  EXPECT_FALSE(result.affine);
  EXPECT_FALSE(result.identity);
  Matrix4::multiply(projective, Matrix4(), result);
  EXPECT_TRUE(matricesNear(result, projective, 0));
  EXPECT_FALSE(result.affine);
  Matrix4::multiply(Matrix4(), Matrix4(), result);
  EXPECT_TRUE(result.identity);
}

TEST(Matrix4, IdentityNumbersWithClearFlagsTakeTheOrdinaryPaths) {
  const float unit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Matrix4 b(kAffineB, 1);
  struct Case {
    int hint;
    bool resultAffine;  // the full path clears affine, the affine path sets it
  };
  for (Case c : {Case{0, false}, Case{1, true}}) {
    Matrix4 plain(unit, c.hint);
    Matrix4 left = product(plain, b), right = product(b, plain);
    // Multiplying by exact ones and zeros rounds nothing, so even the ordinary paths must
    // reproduce b exactly.
    EXPECT_TRUE(matricesNear(left, b, 0)) << "hint " << c.hint;
    EXPECT_TRUE(matricesNear(right, b, 0));
    EXPECT_EQ(left.affine, c.resultAffine);
    EXPECT_EQ(right.affine, c.resultAffine);
    // The identity flag is not derived from the numbers, so a product of ordinary matrices never
    // gains it here.
    EXPECT_FALSE(left.identity);
  }
}

TEST(Matrix4, ProductsMatchTheReferenceOnEveryPath) {
  Matrix4 a(kAffineA, -1), b(kAffineB, -1), p(kProjection, -1);
  struct Case {
    const char* name;
    Matrix4 left, right;
    bool affine;
  };
  const Case cases[] = {
      {"affine x affine", a, b, true},
      {"affine x projection", a, p, false},
      {"projection x affine", p, b, false},
  };
  for (const Case& c : cases) {
    double expected[16];
    // The reference product is computed in double and does not look at the flags, so it is
    // independent of the path that multiply takes.
    referenceProduct(c.left.m, c.right.m, expected);
    Matrix4 r = product(c.left, c.right);
    EXPECT_TRUE(matricesNear(r.m, expected, 1e-5)) << c.name;
    EXPECT_EQ(r.affine, c.affine) << c.name;
    EXPECT_FALSE(r.identity);
    if (c.affine) {
      // The last row must be exactly 0 0 0 1 and not merely close, because code that trusts the
      // affine flag does not read it.
      EXPECT_EQ(r.m[3], 0);
      EXPECT_EQ(r.m[7], 0);
      EXPECT_EQ(r.m[11], 0);
      EXPECT_EQ(r.m[15], 1);
    }
    // The destination may be either operand.
    Matrix4 left = c.left, right = c.right;
    // Writing straight into the destination would overwrite operand elements that later sums still
    // need, so each side is tried as the destination in turn.
    Matrix4::multiply(left, c.right, left);
    Matrix4::multiply(c.left, right, right);
    EXPECT_TRUE(matricesNear(left, r, 0)) << c.name;
    EXPECT_TRUE(matricesNear(right, r, 0)) << c.name;
    Matrix4 by = c.left;
    // multiplyBy changes its own matrix and also returns the result, so both have to match.
    Matrix4 copy = by.multiplyBy(c.right);
    EXPECT_TRUE(matricesNear(by, r, 0));
    EXPECT_TRUE(matricesNear(copy, r, 0));
  }
}

TEST(Matrix4, TranslateAndScaleEqualTheExplicitProductsOnBothPaths) {
  const Vec3f t{1.5f, -2, 0.25f}, s{2, -0.5f, 3};
  float tValues[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1};
  float sValues[16] = {s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, 0, 0, 0, 1};
  // kAffineB takes the affine path and kProjection the full one. On both, the new transform is
  // multiplied on the right, so it applies to points before the base does.
  for (const float* start : {kAffineB, kProjection}) {
    Matrix4 base(start, -1);
    double expected[16];
    Matrix4 translated = base;
    translated.translate(t);
    referenceProduct(base.m, tValues, expected);
    EXPECT_TRUE(matricesNear(translated.m, expected, 1e-5));
    EXPECT_EQ(translated.affine, base.affine);
    EXPECT_FALSE(translated.identity);
    Matrix4 scaled = base;
    scaled.scale(s);
    referenceProduct(base.m, sValues, expected);
    EXPECT_TRUE(matricesNear(scaled.m, expected, 1e-5));
    EXPECT_EQ(scaled.affine, base.affine);
  }
  Matrix4 fromIdentity;
  // Even a translation by zero clears the identity flag, since the flag records what was done and
  // is not recomputed.
  fromIdentity.translate({0, 0, 0});
  EXPECT_FALSE(fromIdentity.identity);
}

TEST(Matrix4, RotationXYZAndRotateEulerFollowTheirOwnOrders) {
  const Vec3f triples[] = {{0.3f, 0, 0}, {0, 0.7f, 0}, {0, 0, -1.1f}, {0.3f, 0.7f, -1.1f}, {-2, 1.2f, 0.4f}};
  for (const Vec3f& a : triples) {
    Matrix4 xyz;
    xyz.setRotationXYZ(a);
    // Points turn about x first, then y, then z.
    Matrix4 expectedXYZ = product(product(axisRotation(2, a.z), axisRotation(1, a.y)), axisRotation(0, a.x));
    EXPECT_TRUE(matricesNear(xyz, expectedXYZ, 1e-5)) << a.x << " " << a.y << " " << a.z;
    EXPECT_FALSE(xyz.identity);

    Matrix4 euler;
    euler.rotateEuler(a);
    // Points turn about x first, then z, then y, which is where this differs from setRotationXYZ.
    Matrix4 expectedEuler = product(product(axisRotation(1, a.y), axisRotation(2, a.z)), axisRotation(0, a.x));
    EXPECT_TRUE(matricesNear(euler, expectedEuler, 1e-5)) << a.x << " " << a.y << " " << a.z;

    // With a single non-zero angle both orders agree. x comes first in both, so a new triple with
    // several angles must have y and z both non-zero for the results to differ.
    int nonZero = (a.x != 0) + (a.y != 0) + (a.z != 0);
    if (nonZero > 1) EXPECT_FALSE(matricesNear(xyz, euler, 1e-3)) << "the two orders must differ";
    else EXPECT_TRUE(matricesNear(xyz, euler, 1e-5));
  }
  // The array form, and translation and last row are left alone.
  Matrix4 m(kAffineB, 1);
  const float angles[3] = {0.3f, 0.7f, -1.1f};
  m.setRotationXYZ(angles);
  EXPECT_EQ(m.m[12], -7);
  EXPECT_EQ(m.m[15], 1);
}

TEST(Matrix4, QuaternionRoundTripAndTheLargestDiagonalBranch) {
  Quaternion q = Matrix4().toQuaternion();
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, 0);
  EXPECT_EQ(q.z, 0);
  EXPECT_EQ(q.w, 1);

  // 180° turns: the trace is 0, so the branch of the largest diagonal element answers.
  const Vec3f axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; i++) {
    Matrix4 half = axisRotation(i, float(M_PI));
    Quaternion h = half.toQuaternion();
    const float expected[3] = {axes[i].x, axes[i].y, axes[i].z};
    const float got[3] = {h.x, h.y, h.z};
    // A half turn has the axis itself as its vector part and w = 0. The sign is dropped because q
    // and -q are the same rotation.
    for (int k = 0; k < 3; k++) EXPECT_NEAR(std::fabs(got[k]), expected[k], 1e-6) << "axis " << i;
    EXPECT_NEAR(h.w, 0, 1e-6);
  }

  // The fixed seed repeats the same rotations on each run, so a failure can be reproduced.
  RandomRigid random(7);
  for (int n = 0; n < 200; n++) {
    Quaternion original = random.rotation();
    Quaternion back = Matrix4::fromQuaternion(original).toQuaternion();
    // The way back may give the negated quaternion for the same rotation. A negative dot product
    // shows this, and the sign then lines up all four parts before they are compared.
    float sign = back.dot(original) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(back.x * sign, original.x, 1e-4);
    EXPECT_NEAR(back.y * sign, original.y, 1e-4);
    EXPECT_NEAR(back.z * sign, original.z, 1e-4);
    EXPECT_NEAR(back.w * sign, original.w, 1e-4);
  }
}

TEST(Matrix4, QuaternionMatricesRotateLikeTheQuaternion) {
  RandomRigid random(11);
  for (int n = 0; n < 50; n++) {
    Quaternion q = random.rotation();
    Matrix4 m = Matrix4::fromQuaternion(q);
    EXPECT_FALSE(m.identity);
    EXPECT_TRUE(m.affine);
    Vec3f v{0.3f, -1.2f, 2.5f}, rotated = v;
    q.rotateVector(rotated);
    Vec3f viaMatrix = m.transformVector(v);
    EXPECT_NEAR(viaMatrix.x, rotated.x, 1e-5);
    EXPECT_NEAR(viaMatrix.y, rotated.y, 1e-5);
    EXPECT_NEAR(viaMatrix.z, rotated.z, 1e-5);
    // rotate(angle, axis) and rotateQuaternion post-multiply the same rotation.
    Matrix4 base(kAffineB, 1), byQuaternion = base, byAxis = base;
    byQuaternion.rotateQuaternion(q);
    Vec3f axis = q.axis();
    byAxis.rotate(q.angle(), axis);
    EXPECT_TRUE(matricesNear(byQuaternion, product(base, m), 1e-5));
    // The tolerance is wider than above because the rotation passes through an angle and an axis
    // before it becomes a matrix again.
    EXPECT_TRUE(matricesNear(byAxis, byQuaternion, 1e-4));
  }
}

TEST(Matrix4, RigidInverseUndoesRigidTransformsAndAgreesWithInverse) {
  RandomRigid random(3);
  double unit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int n = 0; n < 200; n++) {
    Matrix4 m = random.transform();
    // This shortcut holds for a rotation plus a translation. Matrices with scale or shear need
    // inverse(), which serves here as the cross-check.
    Matrix4 rigid = m.rigidInverse();
    EXPECT_FALSE(rigid.identity);
    EXPECT_TRUE(rigid.affine);
    EXPECT_TRUE(matricesNear(product(rigid, m).m, unit, 1e-5));
    EXPECT_TRUE(matricesNear(rigid, m.inverse(), 1e-5));
  }
  Matrix4 flagged;
  Matrix4 inverse = flagged.rigidInverse();
  EXPECT_TRUE(inverse.identity);
  EXPECT_TRUE(inverse.affine);
  // A pure rotation: the transpose.
  Matrix4 turn = axisRotation(1, 0.6f), transposed = turn.rigidInverse();
  // Element c * 4 + r is row r, column c, so the indexes are swapped on the two sides. The
  // comparison is exact because transposing moves numbers without arithmetic.
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) EXPECT_EQ(transposed.m[c * 4 + r], turn.m[r * 4 + c]);
}

TEST(Matrix4, GeneralInverseAndDeterminant) {
  const float diagonal[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5};
  // The determinant of a diagonal matrix is the product 2 * 3 * 4 * 5 = 120. Below, swapping two
  // axes gives -1, and the quarter turn with z doubled gives 1 * 2 = 2.
  EXPECT_FLOAT_EQ(Matrix4(diagonal, -1).determinant(), 120);
  const float swapXY[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_FLOAT_EQ(Matrix4(swapXY, -1).determinant(), -1);
  EXPECT_FLOAT_EQ(Matrix4(kAffineA, -1).determinant(), 2);

  RandomRigid random(5);
  double unit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int n = 0; n < 100; n++) {
    Matrix4 m = random.general();
    // Near-singular matrices are left out, because dividing by a tiny determinant magnifies
    // rounding beyond the tolerance used below.
    if (std::fabs(m.determinant()) < 0.1f) continue;
    Matrix4 inv = m.inverse();
    EXPECT_FALSE(inv.identity);
    double check[16];
    referenceProduct(inv.m, m.m, check);
    float checkF[16];
    for (int i = 0; i < 16; i++) checkF[i] = float(check[i]);
    EXPECT_TRUE(matricesNear(checkF, unit, 1e-3)) << "matrix " << n;
  }
}

TEST(Matrix4, SingularMatricesInvertToTheIdentityWithoutTrapping) {
  const float zero[16] = {};
  // Read by rows, the first two are both 1 2 3 4. The entries are small whole numbers, so the
  // determinant cancels to exactly 0.
  const float twoEqualRows[16] = {1, 1, 0, 0, 2, 2, 0, 0, 3, 3, 1, 0, 4, 4, 0, 1};
  for (const float* values : {zero, twoEqualRows}) {
    Matrix4 m(values, -1);
    EXPECT_EQ(m.determinant(), 0);
    Matrix4 inv = m.inverse();
    // Callers get a usable matrix instead of infinities, so a failed inversion has to be detected
    // through the determinant.
    EXPECT_TRUE(inv.identity);
    EXPECT_TRUE(matricesNear(inv, Matrix4(), 0));
  }
}

TEST(Matrix4, ElementwiseResultsDeriveAffineFromTheirLastRow) {
  Matrix4 a(kAffineA, 1), b(kAffineB, 1), p(kProjection, 0);
  struct Case {
    const char* name;
    Matrix4 result;
    bool affine;
  };
  // The last row takes part in the arithmetic, so two affine inputs need not give an affine
  // result: 1 + 1 leaves 2 in the corner. The third row works back to 0 0 0 1 and gains the flag
  // although a projection went in.
  const Case cases[] = {
      {"affine + affine: last row 0 0 0 2", Matrix4::add(a, b), false},
      {"affine - affine: last row 0 0 0 0", Matrix4::subtract(a, b), false},
      {"projection + (affine - projection)", Matrix4::add(p, Matrix4::subtract(a, p)), true},
      {"affine scaled by 1", Matrix4::scaled(a, 1), true},
      {"affine scaled by 2", Matrix4::scaled(a, 2), false},
      {"inverse of a projection", p.inverse(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.affine, c.affine) << c.name;
    EXPECT_FALSE(c.result.identity) << c.name;
    // Whatever the flag says, products stay right.
    double expected[16];
    referenceProduct(c.result.m, b.m, expected);
    EXPECT_TRUE(matricesNear(product(c.result, b).m, expected, 1e-4)) << c.name;
  }
  Matrix4 inPlace = a;
  // All 16 elements are scaled, the corner included. The translation goes from 3 to 9, and the
  // corner from 1 to 3, which ends the affine property.
  Matrix4 copy = inPlace.scaleBy(3);
  EXPECT_EQ(inPlace.m[12], 9);
  EXPECT_EQ(copy.m[12], 9);
  EXPECT_EQ(inPlace.m[15], 3);
  EXPECT_FALSE(inPlace.affine);
}

TEST(Matrix4, TransformsOfPointsAndVectors) {
  Matrix4 m(kAffineB, 1);
  m.m[15] = 4;  // the last row must not reach points
  const Vec3f p{1, -2, 0.5f};
  Vec3f point = m.transformPoint(p), vector = m.transformVector(p);
  // Row 0 of the matrix times the point, plus the translation: 1 + 0.5 + 1 - 7 = -4.5. There is no
  // division by the last row.
  EXPECT_FLOAT_EQ(point.x, 1 * 1 + -0.25f * -2 + 2 * 0.5f - 7);
  EXPECT_FLOAT_EQ(point.y, 2 * 1 + 1 * -2 + -1 * 0.5f + 0.5f);
  EXPECT_FLOAT_EQ(point.z, 0.5f * 1 + 3 * -2 + 1 * 0.5f + 2);
  EXPECT_FLOAT_EQ(vector.x, point.x + 7);
  // The vector is multiplied by the transpose, so x is its dot product with the first axis: 1 - 4
  // + 0.25 = -2.75. This undoes transformVector only when the axes are unit length and
  // perpendicular.
  Vec3f back = m.inverseTransformVector(p);
  EXPECT_FLOAT_EQ(back.x, 1 * 1 + 2 * -2 + 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(back.z, 2 * 1 + -1 * -2 + 1 * 0.5f);
  Vec3f moved = m.addTranslation(p), movedBack = m.subtractTranslation(moved);
  EXPECT_FLOAT_EQ(moved.x, 1 - 7);
  EXPECT_FLOAT_EQ(movedBack.y, -2);
  Vec3f inPlace = p;
  m.transformVectorInPlace(inPlace);
  EXPECT_FLOAT_EQ(inPlace.z, vector.z);
  Vec4f h = m.transform4({1, -2, 0.5f, 2});
  // The translation is weighted by w = 2, so x is 2.5 - 14 = -11.5. Unlike the point transforms,
  // this one uses the last row, which gives w = 4 * 2.
  EXPECT_FLOAT_EQ(h.x, 1 * 1 + -0.25f * -2 + 2 * 0.5f - 7 * 2);
  EXPECT_FLOAT_EQ(h.w, 4 * 2);
  // The identity flag short-cuts all of them, whatever the numbers.
  Matrix4 flagged;
  // Writing to m directly does not clear the flag, so this translation of 100 is ignored. Code
  // that edits elements by hand has to keep the flags in step itself.
  flagged.m[12] = 100;
  EXPECT_FLOAT_EQ(flagged.transformPoint(p).x, 1);
  EXPECT_FLOAT_EQ(flagged.addTranslation(p).x, 1);
}

TEST(Matrix4, BasesPosesAndCopiedRotations) {
  // The three vectors become columns, so the first fills elements 0 to 2 and getAxisZ().x is the 7
  // of the third.
  Matrix4 axes = Matrix4::fromAxes({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  EXPECT_FALSE(axes.identity);
  EXPECT_TRUE(axes.affine);
  EXPECT_EQ(axes.getAxisY().y, 5);
  EXPECT_EQ(axes.getAxisZ().x, 7);
  EXPECT_EQ(axes.m[2], 3);
  EXPECT_EQ(axes.m[3], 0);

  const double position[3] = {1, 2, 3};
  // Three rows of four numbers, unlike the column order of Matrix4. The fourth in each row is
  // padding, and 99 would stand out if it were copied.
  const double rotation[12] = {0, -1, 0, 99, 1, 0, 0, 99, 0, 0, 1, 99};
  // Starting from a projection shows that the pose rewrites the last row: element 11 was -1 and
  // element 15 was 0.
  Matrix4 pose(kProjection, 0);
  pose.setFromPose(position, rotation);
  EXPECT_EQ(pose.m[4], -1);  // row 0, column 1
  EXPECT_EQ(pose.m[1], 1);   // row 1, column 0
  EXPECT_EQ(pose.getTranslation().z, 3);
  EXPECT_EQ(pose.m[11], 0);
  EXPECT_EQ(pose.m[15], 1);

  for (Vec3f d : {Vec3f{0, 0, 2}, Vec3f{3, 1, 0.5f}, Vec3f{0.2f, -1, 0.9f}}) {
    Matrix4 basis = Matrix4::fromDirection(d);
    Vec3f z = basis.getAxisZ(), y = basis.getAxisY(), x{basis.m[0], basis.m[1], basis.m[2]};
    // The z axis keeps the length of the direction it was given, so it may not be unit length. The
    // y axis is normalized, and all three are perpendicular.
    EXPECT_EQ(z.x, d.x);
    EXPECT_EQ(z.z, d.z);
    EXPECT_NEAR(y.dot(y), 1, 1e-6);
    EXPECT_NEAR(y.dot(z), 0, 1e-6);
    EXPECT_NEAR(x.dot(z), 0, 1e-5);
    EXPECT_TRUE(basis.affine);
  }
  // A zero direction has no basis: non-finite numbers, no trap.
  EXPECT_TRUE(std::isnan(Matrix4::fromDirection({0, 0, 0}).m[5]));

  Matrix4 target;
  // Copying from an identity-flagged matrix leaves the identity flag of the target in place, while
  // the copy from axes below must clear it.
  target.copyRotation(Matrix4());
  EXPECT_TRUE(target.identity);
  target.copyRotation(axes);
  EXPECT_FALSE(target.identity);
  EXPECT_EQ(target.m[9], 8);
  EXPECT_EQ(target.m[12], 0);
}

}  // namespace
