// tests/desktop/scene/mesh_vertex_test.cpp - assignment of set attributes only, position comparison, interpolation and the clipping axes.
#include "desktop/scene/mesh_vertex.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Sets the position alone; the tests switch on the attribute flags they need and count on the
// others starting as false.
MeshVertex at(float x, float y, float z) {
  MeshVertex v;
  v.position = {x, y, z};
  return v;
}

TEST(MeshVertex, AssignmentTakesOnlyTheAttributesTheSourceHas) {
  MeshVertex target = at(1, 1, 1);
  target.hasNormal = true;
  target.normal = {0, 1, 0};
  MeshVertex source = at(2, 3, 4);
  source.hasColour = true;
  source.colour = 0x11223344u;
  // Assignment merges instead of copying outright. The source has no normal, so the target keeps
  // its own; the colour is taken over, and texture coordinates stay absent because neither side
  // had them.
  target = source;
  EXPECT_EQ(target.position.z, 4);
  EXPECT_TRUE(target.hasNormal);
  EXPECT_EQ(target.normal.y, 1);
  EXPECT_TRUE(target.hasColour);
  EXPECT_EQ(target.colour, 0x11223344u);
  EXPECT_FALSE(target.hasTexCoord);
}

TEST(MeshVertex, SamePositionMeansPracticallyIdentical) {
  // Near 3 the spacing of floats is about 2e-7, so adding 1e-12 gives 3 again and both points are
  // equal. The last check, at the origin, does tell 1e-6 from 0, so any tolerance has to be
  // smaller than that.
  EXPECT_TRUE(MeshVertex::samePosition(at(1, 2, 3), at(1, 2, 3 + 1e-12f)));
  EXPECT_FALSE(MeshVertex::samePosition(at(1, 2, 3), at(1, 2, 3.001f)));
  EXPECT_FALSE(MeshVertex::samePosition(at(0, 0, 0), at(0, 0, 1e-6f)));
}

TEST(MeshVertex, InterpolatesEveryAttributeOfTheFirstVertex) {
  MeshVertex a = at(0, 0, 0), b = at(2, 4, -2);
  a.hasNormal = b.hasNormal = true;
  a.normal = {1, 0, 0};
  b.normal = {0, 1, 0};
  a.hasTexCoord = b.hasTexCoord = true;
  a.texCoord[0] = 0;
  b.texCoord[0] = 1;
  a.texCoord[1] = b.texCoord[1] = 0.5f;
  a.hasColour = b.hasColour = true;
  a.colour = 0x000000ffu;  // red 255
  b.colour = 0x0000ff00u;  // green 255
  // The last argument is a place along x, not a fraction: x = 1 between 0 and 2 is halfway, so y
  // is 2 and z is -1. The averaged normal (0.5, 0.5, 0) is brought back to length 1, which gives
  // the square root of 0.5 twice.
  const MeshVertex m = MeshVertex::interpolateAt(a, b, 1);
  EXPECT_EQ(m.position.x, 1);
  EXPECT_EQ(m.position.y, 2);
  EXPECT_EQ(m.position.z, -1);
  EXPECT_NEAR(m.normal.x, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(m.normal.y, std::sqrt(0.5f), 1e-6f);
  EXPECT_EQ(m.texCoord[0], 0.5f);
  EXPECT_EQ(m.texCoord[1], 0.5f);
  EXPECT_EQ(m.colour, 0x00007f7fu);  // 127, not 128
  EXPECT_TRUE(m.hasNormal && m.hasTexCoord && m.hasColour);

  // Places outside the two vertices are clamped to the nearer end: x = -1 gives a, with y 0, and x
  // = 5 gives b, with y 4.
  EXPECT_EQ(MeshVertex::interpolateAt(a, b, -1).position.y, 0);
  EXPECT_EQ(MeshVertex::interpolateAt(a, b, 5).position.y, 4);
}

TEST(MeshVertex, OppositeNormalsDoNotDivideByZero) {
  MeshVertex a = at(0, 0, 0), b = at(2, 0, 0);
  a.hasNormal = b.hasNormal = true;
  a.normal = {0, 0, 1};
  b.normal = {0, 0, -1};
  // Halfway between the two, the normals add up to zero and have no length to divide by. The
  // expected z of 1 equals the first vertex's normal.
  const MeshVertex m = MeshVertex::interpolateAt(a, b, 1);
  EXPECT_EQ(m.normal.z, 1);
}

TEST(MeshVertex, EachAxisIsItsOwnInverse) {
  // Axis 0 changes nothing and 1 negates x; 2 and 4 swap x with y or z; 3 and 5 swap and negate
  // both. Each undoes itself: axis 3 takes (1, 2, 3) to (-2, -1, 3) and then back.
  const float expected[6][3] = {{1, 2, 3}, {-1, 2, 3}, {2, 1, 3}, {-2, -1, 3}, {3, 2, 1}, {-3, 2, -1}};
  for (uint32_t axis = 0; axis < 6; axis++) {
    MeshVertex v = at(1, 2, 3);
    v.applyAxis(axis);
    EXPECT_EQ(v.position.x, expected[axis][0]) << axis;
    EXPECT_EQ(v.position.y, expected[axis][1]) << axis;
    EXPECT_EQ(v.position.z, expected[axis][2]) << axis;
    v.applyAxis(axis);
    EXPECT_EQ(v.position.x, 1) << axis;
    EXPECT_EQ(v.position.y, 2) << axis;
    EXPECT_EQ(v.position.z, 3) << axis;
  }
}

}  // namespace
