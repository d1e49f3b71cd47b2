// tests/viewer/widgets/grid_layout_test.cpp - a grid's sizes, how it shares spare room, and when it lays out again.
#include "viewer/widgets/grid_layout.h"

#include "tests/test_support.h"
#include "tests/viewer/widgets/recorded_root.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A child with the size hints it is given.
struct Box : CanvasWindow, LayoutBox {
  Box(LayoutSize mn, LayoutSize mx) : mn(mn), mx(mx) {}
  LayoutSize getMinSize() override { return mn; }
  LayoutSize getMaxSize() override { return mx; }
  LayoutSize mn, mx;
};

struct Grid : ::testing::Test {
  Box* add(LayoutSize mn, LayoutSize mx) {
    boxes.push_back(std::make_unique<Box>(mn, mx));
    grid.add(boxes.back().get());
    return boxes.back().get();
  }
  // The boxes are declared before the grid, so the grid is destroyed first, while its children
  // still exist. Holding them by pointer keeps their addresses when the vector grows.
  std::vector<std::unique_ptr<Box>> boxes;
  GridLayout grid;
};

struct Cell {
  int x, y, w, h;
  bool operator==(const Cell&) const = default;
};
Cell cellOf(const CanvasWindow* w) { return {w->x, w->y, w->width, w->height}; }
std::ostream& operator<<(std::ostream& o, const Cell& c) {
  return o << "(" << c.x << ", " << c.y << ", " << c.w << " x " << c.h << ")";
}

TEST_F(Grid, AnEmptyGridIsItsMarginsAndSpacing) {
  for (int columns : {1, 2, 3}) {
    GridLayout g;
    g.columns = columns;
    EXPECT_EQ(g.getMinSize().width, (columns - 1) * 2 + 10) << columns;
    // No rows means (0 - 1) * 2 + 10 = 8: the spacing formula is also used for zero rows, while
    // the columns count even when empty.
    EXPECT_EQ(g.getMinSize().height, 8) << columns;
  }
}

TEST_F(Grid, SizesSumTheColumnsAndRows) {
  grid.columns = 2;
  add({20, 10}, {100, 30});
  add({30, 5}, {9999, 12});
  // The third child wraps to column 0 of the second row. A column's minimum is the largest of its
  // children's, its maximum the smallest: 20 and 50 here.
  add({10, 15}, {50, 20});
  // Columns: min 20 / 30, max 50 / 9999; rows: min 10 / 15, max 12 / 20.
  EXPECT_EQ(grid.getMinSize().width, 20 + 30 + 2 + 10);
  EXPECT_EQ(grid.getMinSize().height, 10 + 15 + 2 + 10);
  // The sum would be 50 + 9999 + 2 + 10, but the total is held at 9999.
  EXPECT_EQ(grid.getMaxSize().width, 9999);
  EXPECT_EQ(grid.getMaxSize().height, 12 + 20 + 2 + 10);
}

TEST_F(Grid, CellsShareTheSpareRoomUpToTheSmallestMaximum) {
  grid.columns = 2;
  Box* a = add({20, 10}, {100, 30});
  Box* b = add({30, 10}, {35, 30});
  Box* c = add({10, 10}, {9999, 30});
  grid.setSize(200, 100);  // minimum 62 × 32: 69 spare a column, 34 a row
  grid.draw();
  // Column 0 gets 20 + 69 = 89. Column 1 would get 99 and is cut to 35, and what it leaves over is
  // not passed on to column 0. The next column starts at 5 + 89 + 2 = 96.
  EXPECT_EQ(cellOf(a), (Cell{5, 5, 89, 30}));
  EXPECT_EQ(cellOf(b), (Cell{96, 5, 35, 30}));
  EXPECT_EQ(cellOf(c), (Cell{5, 37, 89, 30}));
}

TEST_F(Grid, ATooSmallGridGivesMinimaOrSmallerMaxima) {
  grid.columns = 2;
  Box* a = add({20, 10}, {100, 30});
  Box* b = add({30, 10}, {25, 8});  // its maximum is below its minimum
  // The grid is smaller than its minimum, so there is no spare room to share and the cells reach
  // beyond its edge. Where minimum and maximum conflict the maximum wins: 25 for the column, 8 for
  // the row.
  grid.setSize(10, 10);
  grid.draw();
  EXPECT_EQ(cellOf(a), (Cell{5, 5, 20, 8}));
  EXPECT_EQ(cellOf(b), (Cell{27, 5, 25, 8}));
}

TEST_F(Grid, ItLaysOutAgainOnlyAfterAddRemoveOrResize) {
  Box* a = add({20, 10}, {100, 30});
  grid.setSize(50, 50);
  grid.draw();
  const int changes = a->changeCount;
  // A changed hint alone is not noticed: the minimum stays 20 + 10 = 30 until something makes the
  // grid lay out again.
  a->mn = {40, 10};
  grid.draw();
  EXPECT_EQ(grid.getMinSize().width, 30);
  EXPECT_EQ(a->changeCount, changes);
  // The same size again is enough to lay out. The child gets the same 40 x 30 cell as before, but
  // its changeCount still rises.
  grid.setSize(50, 50);
  EXPECT_EQ(grid.getMinSize().width, 50);
  EXPECT_GT(a->changeCount, changes);
  grid.remove(a);
  EXPECT_EQ(grid.getMinSize().width, 10);
}

TEST_F(Grid, NestedLayoutsSizeLikeWidgets) {
  GridLayout inner;
  Box leaf({20, 10}, {20, 10});
  inner.add(&leaf);
  grid.add(&inner);
  grid.setSize(100, 100);
  grid.draw();
  EXPECT_EQ(grid.getMinSize().width, 20 + 10 + 10);
  EXPECT_EQ(cellOf(&inner), (Cell{5, 5, 30, 20}));
  // The leaf's position is relative to the inner grid, not to the outer one.
  EXPECT_EQ(cellOf(&leaf), (Cell{5, 5, 20, 10}));
  // Both are locals that end before the fixture's grid, so each is taken out of its parent while
  // both still exist.
  grid.remove(&inner);
  inner.remove(&leaf);
}

TEST_F(Grid, MisuseIsLoggedAndRefused) {
  LogCapture log;
  CanvasWindow plain;
  grid.add(&plain);
  EXPECT_EQ(grid.childCount(), 0);
  EXPECT_TRUE(log.has("CanvasLayout", "add", LOG_ERROR));
  // The layout run by getMinSize() reports the zero and puts 1 in its place, which gives the width
  // of an empty one-column grid.
  grid.columns = 0;
  EXPECT_EQ(grid.getMinSize().width, 10);
  EXPECT_TRUE(log.has("GridLayout", "layout", LOG_ERROR));
  EXPECT_EQ(grid.columns, 1);
}

}  // namespace
