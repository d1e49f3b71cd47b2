// tests/desktop/windows/vr/ray_hits_test.cpp - laser rays against spheres and the GUI panel.
#include "desktop/windows/vr/ray_hits.h"

#include <gtest/gtest.h>

namespace {

// The sphere has radius 1 at the origin, so from z = 10 the near surface is 9 away. From inside,
// the exit point counts, here at 1. A miss, or a ray with no direction, is -1.
TEST(RayHits, Sphere) {
  struct Case { Vec3f o, d; float t; const char* note; };
  const Case cases[] = {
      {{0, 0, 10}, {0, 0, -1}, 9, "ahead"},
      {{0, 0, -10}, {0, 0, -1}, -1, "behind"},
      {{5, 0, 10}, {0, 0, -1}, -1, "beside"},
      {{0, 0, 0}, {0, 0, -1}, 1, "from inside"},
      {{0, 0, 10}, {0, 0, 0}, -1, "no direction"},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(raySphereDistance(c.o, c.d, {0, 0, 0}, 1), c.t) << c.note;
}

TEST(RayHits, Panel) {
  PanelFrame p;
  p.origin = {0, 0, -1000};
  p.scale = 10;
  p.width = 200;
  p.height = 150;
  struct Case { Vec3f o, d; bool hit; float px, py; const char* note; };
  // The panel spans 2000 by 1500 world units from its bottom left corner. World (500, 500) is
  // therefore pixel x 500 / 10 = 50 and pixel y 150 - 500 / 10 = 100.
  const Case cases[] = {
      {{500, 500, 0}, {0, 0, -1}, true, 50, 100, "pixel y counts from the top"},
      {{500, 500, 0}, {1, 0, 0}, false, 0, 0, "parallel"},
      {{500, 500, -2000}, {0, 0, -1}, false, 0, 0, "panel behind"},
      {{2500, 500, 0}, {0, 0, -1}, false, 0, 0, "right of the GUI"},
      {{500, -10, 0}, {0, 0, -1}, false, 0, 0, "below the GUI"},
  };
  for (const Case& c : cases) {
    const PanelHit h = intersectPanel(c.o, c.d, p);
    EXPECT_EQ(h.hit, c.hit) << c.note;
    // On a miss only the hit flag is checked; the distance and pixel are left open.
    if (!c.hit) continue;
    EXPECT_FLOAT_EQ(h.distance, 1000) << c.note;
    EXPECT_FLOAT_EQ(h.px, c.px) << c.note;
    EXPECT_FLOAT_EQ(h.py, c.py) << c.note;
  }
}

}  // namespace
