// tests/sim/world/block_surface_test.cpp - BlockSurface: slopes, heights, contact points, rays and map cells.
#include "sim/world/block_surface.h"

#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <limits>

namespace {

// A world of side 20 over a map of sx × sy user blocks: cells of 20 / (sx + 2).
std::unique_ptr<BlockSurface> make(const char* text) {
  auto s = std::make_unique<BlockSurface>();
  EXPECT_TRUE(s->setMap(SString(text), 20)) << text;
  return s;
}

const MapBlock& block(BlockSurface& s, int x, int y) { return *static_cast<MapBlock*>(s.getMapCell(x, y)); }

TEST(BlockSurface, SlopesTakeTheMeanOfTheirNeighbours) {
  auto rising = make("m 3 1 5-7");
  EXPECT_EQ(block(*rising, 3, 2).type, MapBlock::WEST_EAST_SLOPE);
  EXPECT_DOUBLE_EQ(block(*rising, 3, 2).z, 1);
  // Cells of 4: the middle user block covers x 8..12 and rises from 0 to 2.
  EXPECT_DOUBLE_EQ(rising->getHeight(8, 10), 0);
  EXPECT_DOUBLE_EQ(rising->getHeight(9, 10), 0.5);
  EXPECT_DOUBLE_EQ(rising->getHeight(11.999, 10), 2 * 3.999 / 4);

  auto level = make("m 3 1 7-7");
  EXPECT_EQ(block(*level, 3, 2).type, MapBlock::HORIZONTAL);
  EXPECT_DOUBLE_EQ(level->getHeight(10, 10), 2);

  auto northSouth = make("m 1 3 9|1");
  EXPECT_EQ(block(*northSouth, 2, 3).type, MapBlock::NORTH_SOUTH_SLOPE);
  EXPECT_DOUBLE_EQ(northSouth->getHeight(10, 9), -4 + 8 * 0.25);

  // Kind M: 1.5 in the north-west, a slope east of it between 1.5 and the frame's 0.
  auto numbers = make("M 2 2 1.5 - 3 4");
  EXPECT_DOUBLE_EQ(block(*numbers, 2, 3).z, 1.5);
  EXPECT_EQ(block(*numbers, 3, 3).type, MapBlock::WEST_EAST_SLOPE);
  EXPECT_DOUBLE_EQ(block(*numbers, 3, 3).z, 0.75);
  EXPECT_DOUBLE_EQ(block(*numbers, 2, 2).z, 3);
  EXPECT_DOUBLE_EQ(block(*numbers, 3, 2).z, 4);
}

TEST(BlockSurface, GroundOutsideTheWorldAndOnTheFrameIsLevel) {
  auto s = make("m 1 1 9");  // cells of 20 / 3; the user block covers 6.67..13.33
  struct Point {
    double x, y, z;
  };
  for (Point p : {Point{-1, 10, 0}, Point{10, 21, 0}, Point{1, 1, 0}, Point{19, 19, 0}, Point{20, 20, 0}})
    EXPECT_DOUBLE_EQ(s->getHeight(p.x, p.y), p.z) << p.x << "," << p.y;
  EXPECT_DOUBLE_EQ(s->getHeight(10, 10), 4);
  Pt3D contact;
  EXPECT_TRUE(s->test(Pt3D(-5, 3, -0.5), Pt3D(), contact));
  EXPECT_EQ(contact, Pt3D(-5, 3, 0));
  EXPECT_FALSE(s->test(Pt3D(-5, 3, 0.5), Pt3D(), contact));
}

TEST(BlockSurface, ContactPoints) {
  auto s = make("m 3 1 595");  // cells of 4: user blocks at x 4..8, 8..12 (height 4), 12..16
  struct Case {
    Pt3D p;
    bool touches;
    Pt3D contact;
    const char* note;
  };
  const Case cases[] = {
      {Pt3D(10, 10, 4), true, Pt3D(10, 10, 4), "exactly on the top counts"},
      {Pt3D(10, 10, 4.01), false, Pt3D(), "just above"},
      {Pt3D(10, 10, 3), true, Pt3D(10, 10, 4), "deep in the middle goes up"},
      {Pt3D(11.5, 10, 3), true, Pt3D(12, 10, 3), "near the east cliff goes sideways at its own height"},
      {Pt3D(8.2, 10, 3.5), true, Pt3D(8, 10, 3.5), "near the west cliff"},
      {Pt3D(11.5, 10, -0.5), true, Pt3D(12, 10, 0), "below the lower block: onto its top at the edge"},
      {Pt3D(10, 13, 3), true, Pt3D(10, 40.0 / 3, 3), "near the north cliff (rows of 20 / 3)"},
      {Pt3D(11.5, 13, 3), true, Pt3D(11.5, 40.0 / 3, 3), "a y edge wins over an x edge"},
  };
  for (const Case& c : cases) {
    Pt3D contact;
    EXPECT_EQ(s->test(c.p, c.p, contact), c.touches) << c.note;
    if (c.touches) {
      EXPECT_NEAR(contact.x, c.contact.x, 1e-12) << c.note;
      EXPECT_NEAR(contact.y, c.contact.y, 1e-12) << c.note;
      EXPECT_NEAR(contact.z, c.contact.z, 1e-12) << c.note;
    }
  }
  // Under a slope the part is pushed back against the rise, not straight up.
  auto slope = make("m 3 1 1-9");  // middle block rises from -4 to 4 over x 8..12
  Pt3D contact;
  ASSERT_TRUE(slope->test(Pt3D(10, 10, -1), Pt3D(), contact));
  // depth 1, rise 8 over 4: H = 1 × 4 / (64 + 16)
  EXPECT_NEAR(contact.x, 10 - 8 * 0.05, 1e-12);
  EXPECT_NEAR(contact.z, 0 - 4 * 0.05, 1e-12);
  // Deep under the low end it stays on the block: x at least its west edge, z at least the west neighbour.
  ASSERT_TRUE(slope->test(Pt3D(8.1, 10, -30), Pt3D(), contact));
  EXPECT_GE(contact.x, 8);
  EXPECT_GE(contact.z, -4);
}

TEST(BlockSurface, RaysMeetBlockTops) {
  auto s = make("m 3 1 595");
  Pt3D hit;
  EXPECT_DOUBLE_EQ(s->ray(Pt3D(10, 10, 10), Pt3D(0, 0, -1), &hit, 1e99), 6);
  EXPECT_EQ(hit, Pt3D(10, 10, 4));
  EXPECT_DOUBLE_EQ(s->ray(Pt3D(5, 10, 10), Pt3D(0, 0, -1), &hit, 1e99), 10);  // level ground
  EXPECT_EQ(s->ray(Pt3D(10, 10, 10), Pt3D(0, 0, -1), &hit, 5), -1);          // out of range
  EXPECT_EQ(s->ray(Pt3D(0, 10, 5), Pt3D(1, 0, 0), &hit, 1e99), -1);          // above every block
  // Horizontally into the side of the high block.
  EXPECT_DOUBLE_EQ(s->ray(Pt3D(1, 10, 2), Pt3D(1, 0, 0), &hit, 1e99), 7);
  EXPECT_EQ(hit, Pt3D(8, 10, 2));
  // From far outside the world, down a slant onto the ground beyond it.
  double t = s->ray(Pt3D(-40, 10, 5), Pt3D(1, 0, -1), &hit, 1e99);
  EXPECT_DOUBLE_EQ(t, 5);
  EXPECT_EQ(hit, Pt3D(-35, 10, 0));
  // Started inside a block: distance 0.
  EXPECT_EQ(s->ray(Pt3D(10, 10, 1), Pt3D(0, 0, 1), &hit, 1e99), 0);
}

TEST(BlockSurface, MapCellsClampTheirIndices) {
  auto s = make("m 10 10 " "1234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890");
  EXPECT_EQ(s->getMapCell(-3, 99), s->getMapCell(0, 0));
  EXPECT_EQ(s->getMapCell(13, 13), &block(*s, 13, 13));
  EXPECT_EQ(s->getMapCell(14, 2), s->getMapCell(0, 2));
  // Cells changed in place change the ground at once.
  MapBlock& b = *static_cast<MapBlock*>(s->getMapCell(2, 11));
  b.z = 42;
  EXPECT_DOUBLE_EQ(s->getHeight(20.0 / 12 * 1.5, 20.0 / 12 * 10.5), 42);
  ASSERT_NE(s->getMapCellTable(), nullptr);
  EXPECT_STREQ(s->getMapCellTable()[0].name, "MapBlock");
}

TEST(BlockSurface, FarEdgesAndBadCoordinatesStayInsideTheCells) {
  auto s = make("m 2 2 9999");
  // The world's far corner belongs to its last block (no read past the cells).
  EXPECT_DOUBLE_EQ(s->getHeight(20, 20), 0);
  Pt3D contact;
  EXPECT_TRUE(s->test(Pt3D(20, 20, -1), Pt3D(), contact));

  LogCapture log;
  double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(s->test(Pt3D(nan, 5, -1), Pt3D(), contact));
  EXPECT_FALSE(s->test(Pt3D(5, nan, -1), Pt3D(), contact));
  EXPECT_TRUE(log.has("BlockSurface", "map_or_test", LOG_ERROR, "inconsistent data (mapxy/blokxy)")) << log.text();
  EXPECT_EQ(s->ray(Pt3D(nan, 5, 5), Pt3D(0, 0, -1), &contact, 1e99), -1);
  // Far away but finite starts still walk towards the world.
  EXPECT_EQ(s->ray(Pt3D(1e300, 5, 5), Pt3D(1, 0, 0), &contact, 1e99), -1);
  EXPECT_EQ(s->ray(Pt3D(-1e300, 10, 5), Pt3D(1, 0, 0), &contact, 1e99), -1);
}

}  // namespace
