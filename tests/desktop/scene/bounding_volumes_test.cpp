// tests/desktop/scene/bounding_volumes_test.cpp - spheres from boxes, sphere overlap and ray hits, strict box comparisons.
#include "desktop/scene/bounding_box.h"
#include "desktop/scene/bounding_sphere.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(BoundingSphere, FromBoxPassesThroughTheCorners) {
  const BoundingSphere s = BoundingSphere::fromBox({0, 0, 0}, {2, 2, 2});
  EXPECT_FLOAT_EQ(s.centre.x, 1);
  EXPECT_FLOAT_EQ(s.centre.y, 1);
  EXPECT_FLOAT_EQ(s.centre.z, 1);
  EXPECT_FLOAT_EQ(s.radius, std::sqrt(3.0f));
}

TEST(BoundingSphere, OverlapIsStrictAndContainmentIsNot) {
  const BoundingSphere unit({0, 0, 0}, 1);
  EXPECT_FALSE(unit.intersects(BoundingSphere({2, 0, 0}, 1))) << "touching";
  EXPECT_TRUE(unit.intersects(BoundingSphere({1.999f, 0, 0}, 1)));
  EXPECT_TRUE(unit.contains({0, 1, 0})) << "on the surface";
  EXPECT_FALSE(unit.contains({0, 1.001f, 0}));
}

TEST(BoundingSphere, RayHitGivesTheNearerCrossing) {
  struct Case {
    Vec3f origin, direction;
    float t;
  };
  const BoundingSphere unit({0, 0, 0}, 1);
  const Case cases[] = {
      {{0, 0, -5}, {0, 0, 1}, 4},                      // ahead
      {{0, 0, -5}, {0, 0, 2}, 2},                      // t counts in direction lengths
      {{0, 0, 5}, {0, 0, 1}, -6},                      // behind the origin: reported as it comes
      {{0, 2, -5}, {0, 0, 1}, BoundingSphere::kMiss},  // passes above
      {{0, 0, -5}, {0, 0, 0}, BoundingSphere::kMiss},  // no direction, no crossing
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(unit.rayHit(c.origin, c.direction), c.t)
        << c.origin.y << "," << c.origin.z << " along " << c.direction.z;
  EXPECT_FLOAT_EQ(BoundingSphere({3, 0, 0}, 1).rayHit({3, 0, -5}, {0, 0, 1}), 4) << "off-origin centre";
}

TEST(BoundingBox, ComparisonsAreStrictOnEveryAxis) {
  // Along y and z corner 1 is the lower end.
  const BoundingBox outer{0, 10, 10, 10, 0, 0};
  struct Case {
    BoundingBox box;
    bool inside, overlaps;
  };
  const Case cases[] = {
      {{1, 9, 9, 9, 1, 1}, true, true},
      {{0, 9, 9, 9, 1, 1}, false, true},     // shares the x0 face: not inside, but x1 lies within
      {{5, 15, 15, 15, 5, 5}, false, true},  // reaches out on every axis, a corner inside
      {{11, 9, 9, 12, 1, 1}, false, false},  // beside it along x
      {{-5, 15, 15, 15, -5, -5}, false, false},  // wraps it: no corner value strictly inside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.box.isInside(outer), c.inside) << c.box.x0 << " " << c.box.x1;
    EXPECT_EQ(outer.overlaps(c.box), c.overlaps) << c.box.x0 << " " << c.box.x1;
  }
}

}  // namespace
