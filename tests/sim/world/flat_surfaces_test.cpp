// tests/sim/world/flat_surfaces_test.cpp - FFSurface, FlatSurface, FenceSurface and the cross-checking TestSurface.
#include "sim/world/fence_surface.h"
#include "sim/world/ff_surface.h"
#include "sim/world/flat_surface.h"
#include "sim/world/test_surface_internal.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Text that isn't a number, whether empty, a word or a block map, gives height 0, and setMap still
// succeeds. The surface has no cells, so the map size is 0 and the cell lookups return null.
TEST(FFSurface, TheMapTextIsTheHeight) {
  struct Case {
    const char* text;
    double height;
  };
  for (Case c : {Case{"2.5", 2.5}, Case{"-1", -1}, Case{"", 0}, Case{"abc", 0}, Case{"m 2 2 5555", 0}}) {
    FFSurface s;
    EXPECT_TRUE(s.setMap(SString(c.text), 20)) << c.text;
    EXPECT_EQ(s.getHeight(3, 4), c.height) << c.text;
    EXPECT_EQ(s.getMapXSize(), 0);
    EXPECT_EQ(s.getMapCell(0, 0), nullptr);
    EXPECT_EQ(s.getMapCellTable(), nullptr);
  }
}

TEST(FFSurface, ContactAndRays) {
  FFSurface s;
  s.setMap(SString("1"), 20);
  Pt3D contact, hit;
  EXPECT_TRUE(s.test(Pt3D(3, 4, 0.5), Pt3D(), contact));
  EXPECT_EQ(contact, Pt3D(3, 4, 1));
  // The comparison is strict: a point must be below height 1 to touch.
  EXPECT_FALSE(s.test(Pt3D(3, 4, 1), Pt3D(), contact));  // on the plane is no contact

  EXPECT_EQ(s.ray(Pt3D(5, 5, 11), Pt3D(0, 0, -1), &hit, 1e99), 10);
  EXPECT_EQ(hit, Pt3D(5, 5, 1));
  // The result counts lengths of d, not distance: from z 11 down to 1 is 10, and 10 / 2 gives 5.
  EXPECT_EQ(s.ray(Pt3D(5, 5, 11), Pt3D(0, 0, -2), &hit, 1e99), 5);  // t along an unnormalised d
  // The plane is 10 away, beyond the limit of 9, so this is a miss. A ray parallel to the plane
  // misses as well.
  EXPECT_EQ(s.ray(Pt3D(5, 5, 11), Pt3D(0, 0, -1), &hit, 9), -1);
  EXPECT_EQ(s.ray(Pt3D(5, 5, 11), Pt3D(1, 0, 0), &hit, 1e99), -1);
  // A start below the plane hits at once, with distance 0 and the start itself as the hit point,
  // even though the ray points up through the plane.
  EXPECT_EQ(s.ray(Pt3D(5, 5, 0), Pt3D(0, 0, 1), &hit, 1e99), 0);
  EXPECT_EQ(hit, Pt3D(5, 5, 0));
}

TEST(FlatSurface, ContactButNoRays) {
  FlatSurface s(2);
  Pt3D contact;
  EXPECT_TRUE(s.test(Pt3D(1, 1, 1), Pt3D(), contact));
  EXPECT_EQ(contact, Pt3D(1, 1, 2));
  EXPECT_FALSE(s.test(Pt3D(1, 1, 2), Pt3D(), contact));
  // Even a ray straight down at the plane reports a miss, unlike FFSurface.
  EXPECT_EQ(s.ray(Pt3D(1, 1, 5), Pt3D(0, 0, -1), &contact, 1e99), -1);
}

TEST(FenceSurface, PushesPointsBackOntoTheSquare) {
  // The square runs from 0 to 10 on both axes. Each axis is clamped by itself and z is kept, so
  // (12, 13, 7) goes to (10, 10, 7). The border counts as inside, and contact is filled in even
  // when the point is not outside.
  FenceSurface fence(10);
  struct Case {
    Pt3D p;
    bool outside;
    Pt3D contact;
  };
  const Case cases[] = {
      {Pt3D(5, 5, -3), false, Pt3D(5, 5, -3)},  {Pt3D(-1, 5, 2), true, Pt3D(0, 5, 2)},
      {Pt3D(11, 5, 2), true, Pt3D(10, 5, 2)},   {Pt3D(5, -2, 2), true, Pt3D(5, 0, 2)},
      {Pt3D(12, 13, 7), true, Pt3D(10, 10, 7)}, {Pt3D(10, 0, 1), false, Pt3D(10, 0, 1)},
  };
  for (const Case& c : cases) {
    Pt3D contact;
    EXPECT_EQ(fence.test(c.p, c.p, contact), c.outside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(contact, c.contact) << c.p.x << "," << c.p.y;
  }
  // The ray crosses the fence's edge but still misses, so the null hit pointer is harmless here.
  EXPECT_EQ(fence.ray(Pt3D(-5, 5, 1), Pt3D(1, 0, 0), nullptr, 1e99), -1);
}

TEST(TestSurface, LevelKindsAgreeExceptOnTheGroundItself) {
  TestSurface s;
  // The map text has no effect; the ground stays level at 0.
  EXPECT_TRUE(s.setMap(SString("ignored"), 20));
  EXPECT_EQ(s.getHeight(5, 5), 0);
  Pt3D contact, hit;
  // The surface prints to standard output when its kinds disagree, so empty output at the end
  // means that they agreed on each query in between.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(s.test(Pt3D(5, 7, -0.5), Pt3D(), contact));
  EXPECT_FALSE(s.test(Pt3D(5, 7, 0.5), Pt3D(), contact));
  EXPECT_TRUE(s.test(Pt3D(-3, 7, -0.5), Pt3D(), contact));
  EXPECT_EQ(s.ray(Pt3D(5, 7, 3), Pt3D(0, 0, -1), &hit, 1e99), 3);
  EXPECT_EQ(s.ray(Pt3D(5, 7, 3), Pt3D(1, 0, 0), &hit, 1e99), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  // A point exactly on level ground touches blocks and the height field but not the plane.
  testing::internal::CaptureStdout();
  // The returned value is the plane's answer, false, because its test is strict at z 0. The
  // printed report then lists the kinds that answered 1, along with both input points.
  EXPECT_FALSE(s.test(Pt3D(5, 7, 0), Pt3D(1, 2, 3), contact));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("TestSurface::test 0 "), std::string::npos) << out;
  EXPECT_NE(out.find("   blocks 1 5/7/0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("   hf 1 5/7/0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("TestSurface::test input 5/7/0 1/2/3\n"), std::string::npos) << out;
}

}  // namespace
