// tests/sim/physics/collision_grid_test.cpp - CollisionGrid: dimensions, placement, incremental re-listing and removal.
#include "sim/physics/collision_grid.h"

#include "foundation/math/random_generator.h"
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <tuple>

namespace {

// A box-shaped object; a static one stands for a surface.
struct Box : QMObject {
  Box(const Pt3D& low, const Pt3D& high, bool isStaticObject = false) {
    boxLow = low;
    boxHigh = high;
    isStatic = isStaticObject ? 1 : 0;
  }
  // Changes the box only. The grid does not notice until update is called for the object.
  void moveBy(const Pt3D& d) {
    boxLow += d;
    boxHigh += d;
  }
};

// The cells listing the object, each cell once per listing (-1,-1,-1 is the outside cell).
std::multiset<std::tuple<int, int, int>> listings(CollisionGrid& g, QMObject* o) {
  // A multiset keeps repeated entries, so an object listed twice in one cell shows up in the
  // comparisons.
  std::multiset<std::tuple<int, int, int>> found;
  auto scan = [&](CollisionGrid::Cell& c, int x, int y, int z) {
    for (QMObject* listed : o->isStatic ? c.statics : c.bodies)
      if (listed == o) found.insert({x, y, z});
  };
  for (int x = 0; x < g.getNX(); x++)
    for (int y = 0; y < g.getNY(); y++)
      for (int z = 0; z < g.getNZ(); z++) scan(g.getCell(x, y, z), x, y, z);
  scan(g.getOutsideCell(), -1, -1, -1);
  return found;
}

// A grid of 8 × 8 × 4 cells of side 1 over (0,0,0)-(8,8,4).
struct UnitGrid : ::testing::Test {
  UnitGrid() {
    // Setting bounds and dimensions only invalidates the layout; refresh builds the cells. With a
    // side of 1 a coordinate cut to an integer is the cell index.
    grid.setBounds(Pt3D(0, 0, 0), Pt3D(8, 8, 4));
    grid.setDimensions(8, 8, 4);
    grid.refresh();
  }
  CollisionGrid grid;
};

TEST(CollisionGrid, DefaultsAndDimensionLimits) {
  CollisionGrid g;
  EXPECT_EQ(g.getNX(), 8);
  EXPECT_EQ(g.getNZ(), 4);
  EXPECT_EQ(g.getLow(), Pt3D(-5, -5, -0.5));
  EXPECT_EQ(g.getHigh(), Pt3D(5, 5, 2));
  EXPECT_EQ(g.getFlags(), 0);
  g.refresh();
  EXPECT_EQ(g.getFlags(), CollisionGrid::LAID_OUT | CollisionGrid::PLACED);
  // The counts are capped at 8 × 8 × 4, the values already in use, so this request ends as no
  // change.
  g.setDimensions(20, 20, 10);
  EXPECT_EQ(g.getNX(), 8);
  EXPECT_EQ(g.getNY(), 8);
  EXPECT_EQ(g.getNZ(), 4);
  EXPECT_EQ(g.getFlags(), CollisionGrid::LAID_OUT | CollisionGrid::PLACED);  // no change, layout kept
  g.setDimensions(2, 3, 0);  // a zero count would divide by zero
  EXPECT_EQ(g.getNZ(), 1);
  EXPECT_EQ(g.getFlags(), 0);
  g.refresh();
  // The cell size is the extent divided by the count: 10 / 2, 10 / 3 and 2.5 / 1. Cell (1,2,0)
  // then starts at x = -5 + 5 = 0.
  EXPECT_EQ(g.getCellSize(), Pt3D(5, 10.0 / 3, 2.5));
  EXPECT_EQ(g.getCell(1, 2, 0).low, Pt3D(0, -5 + 20.0 / 3, -0.5));
  g.setBounds(Pt3D(-5, -5, -0.5), Pt3D(5, 5, 2));
  EXPECT_NE(g.getFlags(), 0);  // same bounds: nothing to redo
}

TEST_F(UnitGrid, BoxesAreListedInTheCellsTheyOverlap) {
  struct Case {
    Pt3D low, high;
    size_t cells;
    bool outside;
    const char* note;
  };
  // The count covers cells inside the grid only. A box from 7.5 to 9 in x would span indices 7 to
  // 9; it is cut to 7, and the part beyond puts it into the outside cell as well.
  const Case cases[] = {
      {Pt3D(1.2, 1.2, 0.2), Pt3D(1.8, 1.8, 0.8), 1, false, "inside one cell"},
      {Pt3D(1.5, 1.5, 0.5), Pt3D(2.5, 3.5, 0.5), 6, false, "over 2 × 3 cells"},
      {Pt3D(-0.5, 1.5, 0.5), Pt3D(0.5, 1.5, 0.5), 1, false, "less than a cell below the low edge truncates to 0"},
      {Pt3D(-1.5, 1.5, 0.5), Pt3D(0.5, 1.5, 0.5), 1, true, "a whole cell below the low edge"},
      {Pt3D(7.5, 7.5, 3.5), Pt3D(9, 7.5, 3.5), 1, true, "past the high edge"},
      {Pt3D(20, 20, 0), Pt3D(21, 21, 1), 0, true, "wholly outside"},
  };
  for (const Case& c : cases) {
    Box box(c.low, c.high);
    grid.add(&box);
    grid.refresh();
    auto listed = listings(grid, &box);
    EXPECT_EQ(listed.count({-1, -1, -1}), c.outside ? 1u : 0u) << c.note;
    EXPECT_EQ(listed.size() - listed.count({-1, -1, -1}), c.cells) << c.note;
    EXPECT_EQ(static_cast<bool>(box.gridFlags & QMObject::GRID_OUTSIDE), c.outside) << c.note;
    grid.remove(&box);
    EXPECT_TRUE(listings(grid, &box).empty()) << c.note;
    EXPECT_EQ(grid.getOccupiedCells().size(), 0) << c.note;
    EXPECT_EQ(box.grid, nullptr);
  }
}

TEST_F(UnitGrid, MovesRelistIncrementallyExactlyOnce) {
  RandomGenerator random;
  random.setSeed(7);
  Box moving(Pt3D(1, 1, 1), Pt3D(2.5, 2, 1.5));
  Box other(Pt3D(3, 3, 0), Pt3D(3.5, 3.5, 0.5));
  grid.add(&moving);
  grid.add(&other);
  grid.refresh();
  for (int i = 0; i < 300; i++) {
    // Shifts reach 2.5 in x and y and 1.5 in z, so a move may stay in its cells, cross several of
    // them or leave the grid.
    Pt3D d((random.nextUnit() - 0.5) * 5, (random.nextUnit() - 0.5) * 5, (random.nextUnit() - 0.5) * 3);
    moving.moveBy(d);
    grid.update(&moving);
    // The same lists as a fresh placement of the moved box.
    CollisionGrid fresh;
    // Only the bounds are copied, because a new grid already has the 8 × 8 × 4 cells of the
    // fixture.
    fresh.setBounds(grid.getLow(), grid.getHigh());
    fresh.refresh();
    Box copy(moving.boxLow, moving.boxHigh);
    fresh.add(&copy);
    fresh.refresh();
    auto listed = listings(grid, &moving);
    ASSERT_EQ(listed, listings(fresh, &copy)) << "move " << i;
    // Equality with the fresh grid would not reveal a double listing that both grids share, so
    // each cell is also checked for a single entry.
    for (auto& cell : listed) ASSERT_EQ(listed.count(cell), 1u) << "move " << i;
    // Occupied cells: exactly the cells holding a body.
    int occupied = 0;
    for (const CollisionGrid::Cell* c : grid.getOccupiedCells()) {
      EXPECT_GT(c->bodies.size(), 0);
      occupied++;
    }
    // A set counts a cell shared by both boxes once, as the list of occupied cells does. The
    // outside cell is included when it holds a body.
    std::set<std::tuple<int, int, int>> withBodies;
    for (auto& cell : listed) withBodies.insert(cell);
    for (auto& cell : listings(grid, &other)) withBodies.insert(cell);
    ASSERT_EQ(occupied, static_cast<int>(withBodies.size())) << "move " << i;
    fresh.remove(&copy);
  }
  EXPECT_EQ(listings(grid, &other).size(), 1u);
}

TEST_F(UnitGrid, StaticObjectsAndRelayout) {
  Box ground(Pt3D(0, 0, -1), Pt3D(8, 8, 1), true);
  Box body(Pt3D(1, 1, 0.5), Pt3D(1.5, 1.5, 0.7));
  grid.add(&ground);
  grid.add(&body);
  grid.refresh();
  ASSERT_EQ(grid.getStaticObjects().size(), 1);
  EXPECT_EQ(grid.getBoundedObjects().size(), 1);
  // The top at z = 1 falls into the second layer, which makes 8 × 8 × 2 cells, plus the outside
  // cell.
  EXPECT_EQ(listings(grid, &ground).size(), 8u * 8u * 2u + 1u);  // z below 0 sticks out
  EXPECT_EQ(grid.getOccupiedCells().size(), 1);                  // surfaces occupy nothing

  // New bounds lay the cells out again and list everything anew.
  grid.setBounds(Pt3D(0, 0, 0), Pt3D(16, 16, 4));
  grid.refresh();
  // The cells now measure 2 × 2 × 1, so the body at x and y from 1 to 1.5 moves from cell (1,1,0)
  // to (0,0,0).
  EXPECT_EQ(listings(grid, &body), (std::multiset<std::tuple<int, int, int>>{{0, 0, 0}}));
  EXPECT_EQ(listings(grid, &ground).size(), 5u * 5u * 2u + 1u);  // x and y up to 8 reach cell 4
}

TEST_F(UnitGrid, RemovalTouchesOnlyWhatWasListed) {
  Box listed(Pt3D(1, 1, 1), Pt3D(1.5, 1.5, 1.5));
  Box neverPlaced(Pt3D(1, 1, 1), Pt3D(1.5, 1.5, 1.5));
  grid.add(&listed);
  grid.refresh();
  // Added after the refresh, so it is registered but not yet listed in a cell. Its removal must
  // not take the other box out of the cell they share by position.
  grid.add(&neverPlaced);
  testing::internal::CaptureStdout();
  grid.remove(&neverPlaced);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // nothing inconsistent
  EXPECT_EQ(listings(grid, &listed).size(), 1u);
  {
    Box leaving(Pt3D(2, 2, 2), Pt3D(2.5, 2.5, 2.5));
    grid.add(&leaving);
    grid.refresh();
    EXPECT_EQ(grid.getOccupiedCells().size(), 2);
  }  // destroyed while registered: it leaves the grid
  EXPECT_EQ(grid.getOccupiedCells().size(), 1);
  EXPECT_EQ(grid.getBoundedObjects().size(), 1);
}

TEST_F(UnitGrid, CellIndicesOfBadCoordinatesAreClamped) {
  int x, y, z;
  // Values are cut towards zero, so -0.5 gives 0 and 3.7 gives 3. Converting 1e300 to int is
  // undefined in C++, hence the clamp to the largest int.
  grid.cellOf(Pt3D(-0.5, 3.7, 1e300), x, y, z);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(z, std::numeric_limits<int>::max());
  double nan = std::numeric_limits<double>::quiet_NaN();
  Box lost(Pt3D(nan, 1, 1), Pt3D(nan, 2, 2));
  grid.add(&lost);
  grid.refresh();
  // A box without a usable position is listed in the outside cell alone, so it is still found and
  // can be removed.
  EXPECT_EQ(listings(grid, &lost), (std::multiset<std::tuple<int, int, int>>{{-1, -1, -1}}));
  Box huge(Pt3D(-1e300, -1e300, -1e300), Pt3D(1e300, 1e300, 1e300));
  grid.add(&huge);
  grid.refresh();
  // The indices are clamped to the grid before cells are visited, so the box gets all 256 cells
  // and the outside cell.
  EXPECT_EQ(listings(grid, &huge).size(), 8u * 8u * 4u + 1u);
}

TEST(CollisionGrid, PrintShowsTheBodiesPerCell) {
  CollisionGrid g;
  g.setBounds(Pt3D(0, 0, 0), Pt3D(2, 2, 1));
  g.setDimensions(2, 2, 1);
  // Both boxes fall into cell (1,0,0), so the first printed row shows 2 in its second column.
  // Cells without bodies print a dot.
  Box a(Pt3D(1.2, 0.2, 0.2), Pt3D(1.4, 0.4, 0.4)), b(Pt3D(1.5, 0.5, 0.5), Pt3D(1.6, 0.6, 0.6));
  g.add(&a);
  g.add(&b);
  g.refresh();
  testing::internal::CaptureStdout();
  g.print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "+--+--+    \n| .| 2|    \n+--+--+    \n| .| .|    \n+--+--+    \n");
}

TEST_F(UnitGrid, ABoxMovingBackInsideLeavesTheOutsideCell) {
  Box box(Pt3D(-1.5, 1.2, 0.2), Pt3D(0.5, 1.4, 0.4));
  grid.add(&box);
  grid.refresh();
  EXPECT_EQ(listings(grid, &box), (std::multiset<std::tuple<int, int, int>>{{0, 1, 0}, {-1, -1, -1}}));
  // Now wholly inside, over the same cells as the clamped range before.
  box.boxLow.x = 0.2;
  box.boxHigh.x = 0.8;
  // The range cut to the grid is cell (0,1,0) before and after the move. Comparing ranges alone
  // would find no difference and leave the box in the outside cell, so the outside state has to be
  // compared too.
  grid.update(&box);
  EXPECT_EQ(listings(grid, &box), (std::multiset<std::tuple<int, int, int>>{{0, 1, 0}}));
  EXPECT_FALSE(box.gridFlags & QMObject::GRID_OUTSIDE);
  EXPECT_EQ(grid.getOccupiedCells().size(), 1);
}

}  // namespace
