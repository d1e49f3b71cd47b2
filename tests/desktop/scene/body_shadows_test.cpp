// tests/desktop/scene/body_shadows_test.cpp - the shadow quads of parts and sticks: size, fading and when none is cast.
#include "desktop/scene/body_shadows.h"

#include <gtest/gtest.h>

TEST(BodyShadows, APartShadowGrowsAndFadesWithHeightAndVanishesAboveFive) {
  struct Case {
    double z;
    bool cast;
    float half, alpha;
  };
  // With a = 1 − z / 5, held at 1 below the ground, the expected half size is 2 − a and the
  // expected alpha 0.8 · a². At z = 2.5 that gives 1.5 and 0.8 · 0.25 = 0.2.
  const Case cases[] = {
      {0, true, 1, 0.8f},           // on the ground
      {-1, true, 1, 0.8f},          // sunk: as on the ground
      {2.5, true, 1.5f, 0.2f},      // halfway: a = 0.5
      {5, true, 2, 0},              // a = 0: the last height that casts
      {5.01, false, 0, 0},
  };
  for (const Case& c : cases) {
    ShadowQuad quad;
    ASSERT_EQ(partShadow(Pt3D(3, 4, c.z), 0, 1, quad), c.cast) << c.z;
    // Where nothing is cast only the return value counts, so the quad is not looked at.
    if (!c.cast) continue;
    EXPECT_FLOAT_EQ(quad.corners[0][0], 3 - c.half) << c.z;
    EXPECT_FLOAT_EQ(quad.corners[2][1], 4 + c.half) << c.z;
    EXPECT_FLOAT_EQ(quad.corners[1][2], 0) << "on the ground";
    EXPECT_NEAR(quad.alpha, c.alpha, 1e-6) << c.z;
  }
}

TEST(BodyShadows, AStickShadowIsCastOnlyWhereItsEndsAreNearTheGround) {
  struct Case {
    Pt3D p, q;
    double groundP, groundQ;
    bool cast;
    float alpha;
    const char* note;
  };
  // The expected alpha is 0.5 · a², with a the mean of 1 − height / 5 over both ends. Heights 6
  // and 0 give (−0.2 + 1) / 2 = 0.4 and so 0.08; heights 1 and 0 give 0.9 and so 0.405.
  const Case cases[] = {
      {{0, 0, 0}, {2, 0, 0}, 0, 0, true, 0.5f, "both ends on the ground"},
      {{0, 0, 2.5}, {2, 0, 2.5}, 0, 0, true, 0.125f, "both halfway up"},
      {{0, 0, 6}, {2, 0, 0}, 0, 0, true, 0.08f, "one end above 5 lowers the closeness"},
      {{0, 0, 6}, {2, 0, 7}, 0, 0, false, 0, "both ends above 5"},
      {{0, 0, 3}, {1, 0, 3}, 0, 1.5, false, 0, "ground differs by more than the horizontal length"},
      {{0, 0, 1}, {1, 0, 1}, 0, 1, true, 0.405f, "ground differs by exactly the length"},
  };
  for (const Case& c : cases) {
    ShadowQuad quad;
    ASSERT_EQ(stickShadow(c.p, c.groundP, c.q, c.groundQ, 1, quad), c.cast) << c.note;
    if (c.cast) {
      EXPECT_NEAR(quad.alpha, c.alpha, 1e-6) << c.note;
    }
  }
}

TEST(BodyShadows, AStickShadowIsAsWideAsItsOffsetAndCoversBothEnds) {
  ShadowQuad quad;
  ASSERT_TRUE(stickShadow(Pt3D(0, 0, 0), 0, Pt3D(-2, 0, 0), 0, 1, quad));
  // H = 0.2: the quad reaches 0.2 beyond each end and 0.2 to each side.
  EXPECT_FLOAT_EQ(quad.corners[0][0], 0.2f);
  EXPECT_FLOAT_EQ(quad.corners[0][1], -0.2f);
  EXPECT_FLOAT_EQ(quad.corners[1][1], 0.2f);
  EXPECT_FLOAT_EQ(quad.corners[2][0], -2.2f);
  // The heights 0 and 1 give a mean closeness of 0.9, so the offset is 1.2 − 0.9 = 0.3 where two
  // ends on the ground had 1.2 − 1 = 0.2.
  ASSERT_TRUE(stickShadow(Pt3D(1, 1, 0), 0, Pt3D(1, 1, 1), 0, 1, quad)) << "upright: no horizontal length";
  EXPECT_FLOAT_EQ(quad.corners[0][0], 1 + (1.2f - 0.9f));
}
