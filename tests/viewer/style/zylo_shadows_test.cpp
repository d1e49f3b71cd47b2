// tests/viewer/style/zylo_shadows_test.cpp - the shadow quads of parts and joints over the ground.
#include "viewer/style/zylo_shadows.h"

#include "foundation/math/orient.h"
#include "sim/physics/mech_part.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Flat ground at height g under every point.
GroundHeight flat(double g) {
  // The height is captured by value, since the returned function outlives this call.
  return [g](double, double) { return g; };
}

// Holds for an unrotated square, where corners 0 and 1 are the two ends of a side along x.
double halfSide(const ShadowQuad& q) { return (q.corners[1].x - q.corners[0].x) / 2; }

TEST(PartShadow, SquareGrowsAndFadesWithHeight) {
  struct Case {
    double ground, z;
    bool cast;
    double half, alpha;
    const char* note;
  };
  const double s = 0.3;
  const Case cases[] = {
      {0, 0, true, s, 0.8, "at the ground: half side s, alpha 0.8"},
      {-0.2, 0, true, 1.04 * s, 0.8 * 0.96 * 0.96, "resting on a surface 0.2 above the ground height"},
      {0, 2.5, true, 1.5 * s, 0.8 * 0.25, "halfway up"},
      {0, 5, true, 2 * s, 0, "at 5 the square is drawn, invisible"},
      {0, 5.01, false, 0, 0, "more than 5 above: none"},
      {0, -1, true, s, 0.8, "below the ground the fade stays at 1"},
  };
  for (const Case& c : cases) {
    MechPart part(Pt3D(3, 4, c.z), Orient::identity);
    ShadowQuad q;
    ASSERT_EQ(partShadow(part, s, flat(c.ground), q), c.cast) << c.note;
    // Without a shadow there is no quad to check, so the zeros in that row are placeholders.
    if (!c.cast) continue;
    EXPECT_NEAR(halfSide(q), c.half, 1e-9) << c.note;
    EXPECT_NEAR(q.alpha, c.alpha, 1e-6) << c.note;
    EXPECT_DOUBLE_EQ(q.corners[0].x, 3 - c.half) << c.note;
    EXPECT_DOUBLE_EQ(q.corners[2].y, 4 + c.half) << c.note;
    EXPECT_DOUBLE_EQ(q.corners[0].z, c.ground) << c.note;
  }
}

TEST(JointShadow, StickAtTheGroundIsExactlyAsLongAsTheStick) {
  ShadowQuad q;
  // The width argument is half the shadow's width: 0.2 * 0.5 = 0.1 to each side makes the 0.2
  // expected below.
  ASSERT_TRUE(stretchedShadow(Pt3D(2, 0, 0), Pt3D(0, 0, 0), 0.2 * 0.5, flat(0), q));
  EXPECT_FLOAT_EQ(q.alpha, 0.5f);
  // The extremes are taken over all four corners, so these checks do not depend on the corner
  // order.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const ShadowCorner& c : q.corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  EXPECT_DOUBLE_EQ(minX, 0);
  EXPECT_DOUBLE_EQ(maxX, 2);
  EXPECT_NEAR(maxY - minY, 0.4 * 0.5, 1e-12) << "0.4 s wide";
  // The texture's u runs along the stick, from 0 at the first point passed to 1 at the second.
  EXPECT_EQ(q.corners[0].u, 0);
  EXPECT_EQ(q.corners[2].u, 1);
}

TEST(JointShadow, RaisedStickReachesFurtherAndFades) {
  ShadowQuad q;
  ASSERT_TRUE(stretchedShadow(Pt3D(2, 0, 1.5), Pt3D(0, 0, 1.5), 0.1, flat(0), q));
  // D = 0.5: x = 0.4 beyond each end and on each side.
  EXPECT_FLOAT_EQ(q.alpha, 0.125f);
  // Corner 0 belongs to the first end, 2 + 0.4, and corner 2 to the second, 0 - 0.4. The half
  // width grows in the same way, 0.1 + 0.4 = 0.5.
  EXPECT_NEAR(q.corners[0].x, 2.4, 1e-12);
  EXPECT_NEAR(q.corners[2].x, -0.4, 1e-12);
  EXPECT_NEAR(std::fabs(q.corners[0].y), 0.5, 1e-12);
}

TEST(JointShadow, NoneOverSteepShortOrHighStretches) {
  struct Case {
    Pt3D p, q;
    const char* note;
  };
  // Ground rising 2 per unit along x.
  const GroundHeight steep = [](double x, double) { return 2 * x; };
  // In the first case both ends lie on the ground, so height cannot be the reason: the ground
  // differs by 2 over a distance of 1.
  const Case cases[] = {
      {Pt3D(1, 0, 2), Pt3D(0, 0, 0), "ends differ in ground height more than they lie apart"},
      {Pt3D(0.005, 0, 0), Pt3D(0, 0, 0), "less than 0.01 apart horizontally"},
  };
  ShadowQuad out;
  EXPECT_FALSE(stretchedShadow(cases[0].p, cases[0].q, 0.1, steep, out)) << cases[0].note;
  EXPECT_FALSE(stretchedShadow(cases[1].p, cases[1].q, 0.1, flat(0), out)) << cases[1].note;
  EXPECT_FALSE(stretchedShadow(Pt3D(1, 0, 3.1), Pt3D(0, 0, 3.1), 0.1, flat(0), out)) << "both ends too high";
  EXPECT_TRUE(stretchedShadow(Pt3D(1, 0, 3.1), Pt3D(0, 0, 0), 0.1, flat(0), out)) << "one end low enough";
}

TEST(PartShadow, ShapedPartStretchesAlongItsLongestFlatAxis) {
  MechPart part(Pt3D(0, 0, 0), Orient::identity);
  part.shape = 1;
  part.scale = Pt3D(0.5, 2, 3);  // z is longest, but upright: its flat projection is 0
  ShadowQuad q;
  // The flat lengths of the axes are 0.5, 2 and 0, so y gives the direction and x the half width.
  // The scale counts from the centre, hence ends at 2 and -2.
  ASSERT_TRUE(partShadow(part, 1, flat(0), q));
  EXPECT_FLOAT_EQ(q.alpha, 0.5f);
  // From (0, 2) to (0, -2), half width 0.5.
  EXPECT_NEAR(q.corners[0].y, 2, 1e-12);
  EXPECT_NEAR(q.corners[2].y, -2, 1e-12);
  EXPECT_NEAR(std::fabs(q.corners[0].x), 0.5, 1e-12);
}

}  // namespace
