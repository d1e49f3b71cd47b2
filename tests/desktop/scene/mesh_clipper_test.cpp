// tests/desktop/scene/mesh_clipper_test.cpp - clipping a triangle at planes of every axis, keeping winding and attributes; clipping to a box.
#include "desktop/scene/mesh_clipper.h"

#include "tests/desktop/scene/mesh_test_support.h"
#include <gtest/gtest.h>

namespace {

// Area 2, wound counter-clockwise seen from +z.
CountedRef<CMesh> corner() { return meshOf({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}); }

TEST(ClipMesh, KeepsThePartOnTheInnerSideOfThePlaneWithTheInputsWinding) {
  // The plane is given as an axis code and a threshold. Codes 0, 2 and 4 keep x, y or z up to the
  // threshold. Codes 1, 3 and 5 do the same with the sign turned, so code 1 with −1 keeps −x <=
  // −1, which is x >= 1.
  struct Case {
    uint32_t axis;
    float threshold;
    float area;
    size_t triangles;
  };
  // Cutting at x = 1 takes off a corner with both legs 1, area 0.5, and leaves 1.5. What is left
  // has four sides and so needs two triangles. The part with x >= 1 is that corner, a single
  // triangle.
  const Case cases[] = {
      {0, 1, 1.5f, 2},  {0, 3, 2, 1},      {0, -1, 0, 0},   // x <= threshold
      {1, -1, 0.5f, 1}, {2, 1, 1.5f, 2},   {3, -1, 0.5f, 1},  // x >= 1, y <= 1, y >= 1
      {4, 1, 2, 1},     {4, -1, 0, 0},     {5, 1, 2, 1},      // z = 0 everywhere
      {0, 0.5f, 0.875f, 2}, {1, -0.5f, 1.125f, 1},
  };
  for (const Case& c : cases) {
    CountedRef<CMesh> target = meshOf({});
    clipMesh(*corner().get(), *target.get(), c.axis, c.threshold);
    EXPECT_NEAR(areaFacing(*target.get(), 2), c.area, 1e-5f) << c.axis << " at " << c.threshold;
    EXPECT_EQ(target->indices.size(), 3 * c.triangles) << c.axis << " at " << c.threshold;
    for (const Vec3f& p : target->positions) {
      MeshVertex v;
      v.position = p;
      // Applying the axis to a kept vertex brings the coordinate in question into x with the right
      // sign, so one comparison serves all six codes.
      v.applyAxis(c.axis);
      EXPECT_LE(v.position.x, c.threshold + 1e-6f) << c.axis << " at " << c.threshold;
    }
  }
}

TEST(ClipMesh, ASplitTriangleSharesItsVerticesAndInterpolatesColours) {
  CountedRef<CMesh> source = corner();
  source->colors = {0x000000ffu, 0x0000ff00u, 0x000000ffu};
  CountedRef<CMesh> target = meshOf({});
  clipMesh(*source.get(), *target.get(), 0, 1);
  // (0,0), (1,0), (1,1), (0,2): the new edge's ends are shared by both triangles.
  ASSERT_EQ(target->positions.size(), 4u);
  ASSERT_EQ(target->colors.size(), 4u);
  for (size_t i = 0; i < 4; i++) {
    if (target->positions[i].x == 1) {
      // Both new vertices lie halfway along an edge between a 0xff and a 0xff00 corner. Each
      // channel becomes 127.5, cut down to 0x7f.
      EXPECT_EQ(target->colors[i], 0x00007f7fu) << i;
    }
  }
}

// At threshold 3 the triangle passes whole. The second call adds its three indices but no
// positions: vertices equal to those already in the target are used again, even across calls.
TEST(ClipMesh, AppendsToTheTarget) {
  CountedRef<CMesh> target = meshOf({});
  clipMesh(*corner().get(), *target.get(), 0, 3);
  clipMesh(*corner().get(), *target.get(), 0, 3);
  EXPECT_EQ(target->positions.size(), 3u);
  EXPECT_EQ(target->indices.size(), 6u);
}

TEST(ClipMeshToBox, ALargeSquareBecomesExactlyTheBoxWithSharedVertices) {
  // Wound so that it faces +y.
  CountedRef<CMesh> square = meshOf({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 2, 3, 0});
  CountedRef<CMesh> target = meshOf({});
  clipMeshToBox(*square.get(), *target.get(), 0, 1, 0, 1);
  EXPECT_NEAR(areaFacing(*target.get(), 1), 1, 1e-5f);
  for (const Vec3f& p : target->positions) {
    EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.z >= 0 && p.z <= 1 && p.y == 0) << p.x << " " << p.z;
  }
  // Both triangles are cut at the same planes and meet along the diagonal, so the same points
  // arise more than once. Each may be stored only once.
  for (size_t i = 0; i < target->positions.size(); i++) {
    for (size_t j = i + 1; j < target->positions.size(); j++) {
      const Vec3f d = target->positions[i] - target->positions[j];
      EXPECT_GT(d.dot(d), 0) << i << " and " << j << " coincide";
    }
  }
  // Area 1, no vertex outside and all four corners reached exactly: together these leave only the
  // full box.
  bool corners[2][2] = {};
  for (const Vec3f& p : target->positions) {
    if ((p.x == 0 || p.x == 1) && (p.z == 0 || p.z == 1)) corners[int(p.x)][int(p.z)] = true;
  }
  EXPECT_TRUE(corners[0][0] && corners[0][1] && corners[1][0] && corners[1][1]);
}

}  // namespace
