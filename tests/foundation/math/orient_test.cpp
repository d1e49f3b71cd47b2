// tests/foundation/math/orient_test.cpp - tests of Orient, an orientation given by three axis vectors.
#include "foundation/math/orient.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Sines and cosines leave rounding errors, so the axes are compared within a small tolerance and
// not exactly.
void expectNear(const Pt3D& a, const Pt3D& b, const char* note) {
  EXPECT_NEAR(a.x, b.x, 1e-12) << note;
  EXPECT_NEAR(a.y, b.y, 1e-12) << note;
  EXPECT_NEAR(a.z, b.z, 1e-12) << note;
}
}  // namespace

TEST(Orient, FromAngles) {
  EXPECT_EQ(Orient(Pt3D(0, 0, 0)), Orient::identity);
  // A quarter turn about z takes the x axis to +y and the y axis to -x, and leaves z alone.
  Orient o(Pt3D(0, 0, M_PI / 2));
  expectNear(o.x, Pt3D(0, 1, 0), "x axis");
  expectNear(o.y, Pt3D(-1, 0, 0), "y axis");
  expectNear(o.z, Pt3D(0, 0, 1), "z axis");
}

TEST(Orient, AnglesRoundTrip) {
  // The middle angles stay within a quarter turn either way. Beyond that, another triple describes
  // the same orientation and could come back instead.
  const Pt3D cases[] = {{0.1, 0.2, 0.3}, {-1.0, 0.5, 2.0}, {0, 0, 0}, {0.3, -1.2, -2.5}};
  for (const Pt3D& angles : cases) {
    Pt3D back = Orient(angles).getAngles();
    expectNear(back, angles, "round trip");
  }
}

TEST(Orient, AnglesOfXAlongGlobalZ) {
  Orient up(Pt3D(0, -M_PI / 2, 0));  // x axis turned onto -z
  // With x along the global z axis many triples of angles fit, so the test rebuilds the axes from
  // the angles and compares those.
  Pt3D angles = up.getAngles();
  expectNear(Orient(angles).x, up.x, "x axis rebuilt");
  expectNear(Orient(angles).z, up.z, "z axis rebuilt");
}

TEST(Orient, TransformAndBack) {
  Orient o(Pt3D(0.4, -0.7, 1.1));
  Pt3D local(1.5, -2, 0.25);
  Pt3D global = o.transform(local);
  expectNear(o.revTransform(global), local, "revTransform undoes transform");
  Orient composed;
  o.transformOrient(composed, Orient::identity);
  // Multiplying by the zeros and ones of the identity loses nothing, so an exact comparison holds
  // here.
  EXPECT_EQ(composed, o);
  Orient relative;
  // An orientation seen from itself is the identity, apart from rounding.
  o.revTransformOrient(relative, o);
  expectNear(relative.x, Pt3D(1, 0, 0), "relative x");
  expectNear(relative.y, Pt3D(0, 1, 0), "relative y");
}

TEST(Orient, LookAt) {
  Orient o;
  o.lookAt(Pt3D(0, 0, 5));
  // The distance of 5 drops out, since the axes have unit length. In both cases z is the cross
  // product of x and y, which keeps the axes right-handed.
  expectNear(o.x, Pt3D(0, 0, 1), "x");
  expectNear(o.y, Pt3D(-1, 0, 0), "y");
  expectNear(o.z, Pt3D(0, -1, 0), "z");
  o.lookAt(Pt3D(0, 2, 0));
  expectNear(o.x, Pt3D(0, 1, 0), "x");
  expectNear(o.y, Pt3D(-1, 0, 0), "y");
  expectNear(o.z, Pt3D(0, 0, 1), "z");
}

TEST(Orient, LookAtDirFallsBackForParallelDirections) {
  LogCapture log;
  Orient a, b;
  // Two parallel directions do not determine the turn about x, so the result is that of lookAt()
  // with the first direction.
  a.lookAtDir(Pt3D(0, 2, 0), Pt3D(0, 2, 0));
  b.lookAt(Pt3D(0, 2, 0));
  EXPECT_EQ(a, b);
  Orient c;
  c.lookAtDir(Pt3D(1, 0, 0), Pt3D(0, 0, 1));
  EXPECT_EQ(c, Orient::identity);
}

TEST(Orient, Matrices) {
  Orient o(Pt3D(0.1, 0.2, 0.3));
  double m[16];
  o.toMatrix44(m);
  EXPECT_EQ(m[3], 0);
  EXPECT_EQ(m[15], 1);
  // Rows of three axis components and a fourth value. The nines fill the column that
  // fromMatrix34() must ignore; read as components, they would break the comparison.
  double rows[12] = {m[0], m[1], m[2], 9, m[4], m[5], m[6], 9, m[8], m[9], m[10], 9};
  Orient back;
  back.fromMatrix34(rows);
  EXPECT_EQ(back, o);
  EXPECT_TRUE(back.orthonormalize());
}
