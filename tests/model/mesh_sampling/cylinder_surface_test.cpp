// tests/model/mesh_sampling/cylinder_surface_test.cpp - the cylinder rims and surface stay on the cylinder.
#include "model/mesh_sampling/cylinder_surface.h"

#include "model/geometry_utils.h"
#include "model/mesh_sampling/cylinder_edges.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace MeshBuilder;

TEST(MeshSampling, CylinderSamplersStayOnTheirSurfaces) {
  Part cyl = solid(Part::SHAPE_CYLINDER, Pt3D(2, 1, 1), Pt3D(0, 0, 5), Pt3D(0, 0, M_PI / 2));
  CylinderEdges edges(3);
  edges.initialize(cyl);
  std::vector<Pt3D> rims = pointsOf(edges);
  // Rim points come in pairs, one on each base, so an odd count would make the loop read past the
  // end.
  ASSERT_EQ(rims.size() % 2, 0u);
  for (size_t i = 0; i < rims.size(); i += 2) {
    // Undoing position and rotation brings the points back to the cylinder's own axes, where the
    // bases lie at x = -2 and x = 2.
    Pt3D a = cyl.o.revTransform(rims[i] - cyl.p), b = cyl.o.revTransform(rims[i + 1] - cyl.p);
    EXPECT_NEAR(a.x, -2, 1e-9);
    EXPECT_NEAR(b.x, 2, 1e-9);
    EXPECT_NEAR(std::hypot(a.y, a.z), 1, 1e-9);
  }
  CylinderSurface surface(3);
  surface.initialize(cyl);
  std::vector<Pt3D> points = pointsOf(surface);
  EXPECT_GT(points.size(), rims.size());
  for (const Pt3D& q : points) {
    // Rounding can put a surface point slightly to either side. Moved a billionth of the way
    // towards the centre it must be inside, and moved outwards it must not be strictly inside.
    EXPECT_TRUE(GeometryUtils::isPointInsidePart(q + (cyl.p - q) * 1e-9, cyl));
    EXPECT_FALSE(GeometryUtils::isPointStrictlyInsidePart(q + (q - cyl.p) * 1e-9, cyl));
  }
}
