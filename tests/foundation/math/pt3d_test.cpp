// tests/foundation/math/pt3d_test.cpp - tests of Pt3D, a 3D point or vector in double precision.
#include "foundation/math/pt3d.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>

TEST(Pt3D, NormalizeScalesToUnitLength) {
  Pt3D p(3, 4, 0);
  // A 3-4-5 triangle: dividing by 5 gives 0.6 and 0.8.
  EXPECT_DOUBLE_EQ(p.length(), 5);
  EXPECT_TRUE(p.normalize());
  EXPECT_DOUBLE_EQ(p.x, 0.6);
  EXPECT_DOUBLE_EQ(p.y, 0.8);
  EXPECT_DOUBLE_EQ(p.z, 0);
}

TEST(Pt3D, NormalizeOfZeroFallsBackWithWarning) {
  LogCapture log;
  Pt3D p(0, 0, 0);
  EXPECT_FALSE(p.normalize());
  // The caller still gets a usable unit vector along x. The false result is what tells it apart
  // from a real direction.
  EXPECT_EQ(p, Pt3D(1, 0, 0));
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("Pt3D", "normalize()", LOG_WARN, "vector[0,0,0] too small"));
}

TEST(Pt3D, WarningsOffSilencesAndRestores) {
  LogCapture log;
  {
    // The flag is changed for this block and put back by the destructor, which the last check
    // relies on.
    GeometryWarningsOff quiet;
    Pt3D p;
    EXPECT_FALSE(p.normalize());
    EXPECT_EQ(Pt3D::getAngle(0, 0), 0);
  }
  EXPECT_TRUE(log.entries().empty());
  EXPECT_TRUE(geometryWarningsEnabled);
}

TEST(Pt3D, GetAngle) {
  LogCapture log;
  // The arguments are x and then y, the reverse of atan2(), so 0 and 1 give a quarter turn.
  EXPECT_DOUBLE_EQ(Pt3D::getAngle(0, 1), M_PI / 2);
  EXPECT_EQ(Pt3D::getAngle(0, 0), 0);
  EXPECT_TRUE(log.has("Pt3D", "getAngle()", LOG_WARN, "atan2(0,0)"));
}

TEST(Pt3D, ProductsDistancesAndExtremes) {
  Pt3D c;
  c.vectorProduct(Pt3D(1, 0, 0), Pt3D(0, 1, 0));
  EXPECT_EQ(c, Pt3D(0, 0, 1));
  EXPECT_DOUBLE_EQ(Pt3D(1, 2, 3) * Pt3D(4, 5, 6), 32);
  // The differences are 0, 3 and 4, which make 5. In the next line they are 1, 2 and 3 and are
  // added up to 6.
  EXPECT_DOUBLE_EQ(Pt3D(1, 1, 1).distanceTo(Pt3D(1, 4, 5)), 5);
  EXPECT_DOUBLE_EQ(Pt3D(1, 1, 1).manhattanDistanceTo(Pt3D(0, 3, -2)), 6);
  Pt3D m(1, 5, 3);
  // Changes m itself, component by component: 5 against 4 leaves 4. The next step builds on that
  // result.
  m.getMin(Pt3D(2, 4, 3));
  EXPECT_EQ(m, Pt3D(1, 4, 3));
  m.getMax(Pt3D(0, 6, -1));
  EXPECT_EQ(m, Pt3D(1, 6, 3));
  EXPECT_EQ(m.minComponent(), 1);
  EXPECT_EQ(m.maxComponent(), 6);
}

TEST(Pt3D, Rotate2D) {
  double x = 1, y = 0;
  rotate2D(x, y, M_PI / 2);
  // The cosine of the rounded M_PI / 2 is tiny but not zero, so the result is compared within a
  // tolerance.
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 1, 1e-15);
  EXPECT_DOUBLE_EQ(length2D(3, 4), 5);
}
