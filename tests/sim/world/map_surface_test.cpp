// tests/sim/world/map_surface_test.cpp - MapSurface: triangle heights, contact points, rays and map cells.
#include "sim/world/map_surface.h"

#include "foundation/param/param_entry.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <limits>

namespace {

std::unique_ptr<MapSurface> make(const char* text, double size = 20) {
  auto s = std::make_unique<MapSurface>();
  EXPECT_TRUE(s->setMap(SString(text), size)) << text;
  return s;
}

TEST(MapSurface, HeightsFollowTheTwoTrianglesOfEachCell) {
  // One user vertex of height 4 at (10, 10); cells of 10.
  auto s = make("m 1 1 9");
  struct Case {
    double x, y, z;
    const char* note;
  };
  const Case cases[] = {
      {10, 10, 4, "the vertex"},
      {5, 5, 2, "half way along the diagonal"},
      {7, 2, 0.8, "below the diagonal: rises with y only"},
      {2, 7, 0.8, "above the diagonal: rises with x only"},
      {15, 15, 2, "down towards the far corner"},
      {0, 10, 0, "the border"},
      {-3, 10, 0, "outside"},
      {20, 5, 0, "the far edge is outside"},
  };
  for (const Case& c : cases) EXPECT_NEAR(s->getHeight(c.x, c.y), c.z, 1e-12) << c.note;

  // Flat maps.
  for (const char* flat : {"m 1 1 5", "M 3 2 0 0 0 0 0 0"}) {
    auto level = make(flat);
    EXPECT_EQ(level->getHeight(7.3, 12.1), 0) << flat;
  }
}

TEST(MapSurface, ContactPointsLieOnTheTriangle) {
  auto s = make("m 1 1 9");
  Pt3D contact;
  EXPECT_FALSE(s->test(Pt3D(5, 5, 2.5), Pt3D(), contact));
  ASSERT_TRUE(s->test(Pt3D(5, 5, 2), Pt3D(), contact));  // on the ground counts
  EXPECT_NEAR(contact.z, 2, 1e-12);

  ASSERT_TRUE(s->test(Pt3D(7, 2, 0), Pt3D(), contact));
  // Below the diagonal the plane is z = 0.4 y: the contact is the nearest point of it.
  EXPECT_NEAR(contact.x, 7, 1e-12);
  EXPECT_NEAR(contact.z, 0.4 * contact.y, 1e-12);
  EXPECT_LT(contact.y, 2);

  ASSERT_TRUE(s->test(Pt3D(-1, 4, -0.5), Pt3D(), contact));
  EXPECT_EQ(contact, Pt3D(-1, 4, 0));
}

TEST(MapSurface, RaysMeetOnePlane) {
  auto s = make("m 1 1 9");
  Pt3D hit;
  // Straight down onto the vertex, with a range that ends under the ground.
  EXPECT_NEAR(s->ray(Pt3D(10, 10, 10), Pt3D(0, 0, -2), &hit, 20), 6, 1e-12);
  EXPECT_NEAR(hit.z, 4, 1e-12);
  // A range ending above the ground: no hit.
  EXPECT_EQ(s->ray(Pt3D(10, 10, 10), Pt3D(0, 0, -1), &hit, 5), -1);
  // No range limit: a slanted ray ends far outside the world, where the ground
  // is z = 0, so it meets that plane (here beyond the bump, at the world's edge).
  Pt3D slant(1, 0, -1);
  EXPECT_NEAR(s->ray(Pt3D(10, 10, 10), slant * (1 / slant.length()), &hit, 1e99), 10 * std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(hit.x, 20, 1e-6);
  EXPECT_NEAR(hit.z, 0, 1e-6);
  // Straight down the far end stays over the bump.
  EXPECT_NEAR(s->ray(Pt3D(10, 10, 10), Pt3D(0, 0, -1), &hit, 1e99), 6, 1e-6);
  // Starting under the ground.
  EXPECT_EQ(s->ray(Pt3D(10, 10, 1), Pt3D(0, 0, 1), &hit, 1e99), 0);
  EXPECT_EQ(hit, Pt3D(10, 10, 1));
  // No direction at all.
  EXPECT_EQ(s->ray(Pt3D(10, 10, 10), Pt3D(0, 0, 0), &hit, 1e99), -1);
}

TEST(MapSurface, MapCellsAndBadCoordinates) {
  auto s = make("M 2 2 1 2 3 4");
  EXPECT_EQ(s->getMapCell(-1, 2), s->getMapCell(0, 2));
  EXPECT_EQ(*static_cast<double*>(s->getMapCell(1, 2)), 1);
  *static_cast<double*>(s->getMapCell(1, 2)) = 7;  // in place
  EXPECT_NEAR(s->getHeight(20.0 / 3, 40.0 / 3), 7, 1e-12);
  ASSERT_NE(s->getMapCellTable(), nullptr);
  EXPECT_STREQ(s->getMapCellTable()[1].id, "z");

  // The far edges read no vertex past the array; NaN picks a clamped cell.
  LogCapture log;
  double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(s->getHeight(20 - 1e-13, 20 - 1e-13), s->getHeight(20 - 1e-13, 20 - 1e-13));
  Pt3D contact;
  s->test(Pt3D(nan, 5, 0), Pt3D(), contact);
  EXPECT_EQ(s->ray(Pt3D(nan, nan, 5), Pt3D(0, 0, -1), &contact, 100), -1);
  // A world smaller than 1 still spreads the field over a square of side 1.
  auto tiny = make("m 1 1 9", 0.5);
  EXPECT_NEAR(tiny->getHeight(0.5, 0.5), 4, 1e-12);
}

}  // namespace
