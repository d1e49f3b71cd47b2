// tests/desktop/scene/polygon_triangulation_test.cpp - ear clipping of convex and degenerate polygons, the final triangle's order.
#include "desktop/scene/polygon_triangulation.h"

#include "tests/desktop/scene/mesh_test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Runs outlines through triangulatePolygon and a CMeshBuilder into an empty mesh, then checks the
// positions written. The function takes any type with the calls it needs: Outline offers
// pointCount() and point(), and the other tests pass a plain vector. An outline of n points, n at
// least 3, is expected to give n - 2 triangles with three positions each.
struct Outline {
  std::vector<Vec3f> points;
  size_t pointCount() const { return points.size(); }
  Vec3f point(int i) const { return points[size_t(i)]; }
};

TEST(TriangulatePolygon, AConvexPentagonGivesThreeTrianglesOfOneWinding) {
  Outline pentagon;
  for (int i = 0; i < 5; i++) {
    // Steps of 72° on the unit circle, anticlockwise seen from +z.
    const float a = float(i) * 2 * 3.14159265f / 5;
    pentagon.points.push_back({std::cos(a), std::sin(a), 0});
  }
  CountedRef<CMesh> mesh = meshOf({});
  CMeshBuilder builder(*mesh.get());
  triangulatePolygon(builder, pentagon);
  EXPECT_EQ(mesh->positions.size(), 9u);
  // Every triangle turns against the outline, the last one too.
  float area = 0;
  for (const Vec3f& c : faceCrosses(*mesh.get())) {
    EXPECT_LT(c.z, 0);
    // Half a cross product is a triangle's area, and the minus sign undoes the clockwise turn.
    area -= c.z / 2;
  }
  // Five triangles from the centre, each sin(72°) / 2, make about 2.378. With one winding
  // throughout, a matching sum rules out overlaps and gaps.
  EXPECT_NEAR(area, 2.5f * std::sin(2 * 3.14159265f / 5), 1e-5f);
}

TEST(TriangulatePolygon, SmallPolygons) {
  struct Case {
    const char* what;
    std::vector<Vec3f> points;
    std::vector<Vec3f> positions;
  };
  const Vec3f a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{1, 1, 0};
  // In the square a, b, d, c the first cut takes a and writes (a, c, b). What remains is b, d, c,
  // written in the same (0, 2, 1) order as b, c, d.
  const Case cases[] = {
      {"a triangle, as (0, 2, 1)", {a, b, c}, {a, c, b}},
      {"two points", {a, b}, {}},
      {"a square cut at its first corner", {a, b, d, c}, {a, c, b, b, c, d}},
  };
  for (const Case& k : cases) {
    CountedRef<CMesh> mesh = meshOf({});
    CMeshBuilder builder(*mesh.get());
    triangulatePolygon(builder, k.points);
    ASSERT_EQ(mesh->positions.size(), k.positions.size()) << k.what;
    for (size_t i = 0; i < k.positions.size(); i++) {
      EXPECT_EQ(mesh->positions[i].x, k.positions[i].x) << k.what << " " << i;
      EXPECT_EQ(mesh->positions[i].y, k.positions[i].y) << k.what << " " << i;
    }
  }
}

TEST(TriangulatePolygon, CoincidingPointsDoNotDivideByZero) {
  // Points 1 and 2 coincide, so the edge between them has length 0. The count must still be 5 - 2
  // = 3 triangles, and no position may become infinite or NaN.
  const std::vector<Vec3f> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  CountedRef<CMesh> mesh = meshOf({});
  CMeshBuilder builder(*mesh.get());
  triangulatePolygon(builder, points);
  EXPECT_EQ(mesh->positions.size(), 9u);
  for (const Vec3f& p : mesh->positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
