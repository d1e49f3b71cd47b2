// tests/desktop/app/gui_grid_test.cpp - the cell grid over a recording handler: columns, the built window, taps, drags and arrow keys.
#include "desktop/app/gui_grid.h"

#include "desktop/app/gui_grid_inner_scroll.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <string>

namespace {

using guitest::GUIFixture;
using guitest::Journal;

// Runs a GUIGrid over a handler that notes each highlight and activation in a journal, so that the
// tests can compare the exact order of calls. The grid asks the handler for cells while the root
// draws, which is why tests draw again after changing sizes, margins or the scroll position and
// before looking at built cells. Touches go in through the fixture's begin, move and end; keys go
// straight to handleFocusKey.
class Cell : public GUIControl {
 public:
  explicit Cell(int index) : index(index) {}
  bool canFocus() override { return true; }
  int index;
};

// count cells; every highlight and activation goes into the journal.
class Cells : public GUICellHandler {
 public:
  Cells(Journal& journal, int n) : journal(journal), n(n) {}
  int count() override { return n; }
  // A reused cell only gets its new index, and the cast holds because this handler makes nothing
  // but Cell objects. made counts new cells alone, so it shows how well the grid reuses them.
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased*) override {
    if (reusable) {
      static_cast<Cell*>(reusable)->index = index;
      return reusable;
    }
    made++;
    return new Cell(index);
  }
  void highlight(int index, GUIControl*, bool on) override {
    journal.push_back("highlight " + std::to_string(index) + (on ? " on" : " off"));
  }
  void selected(int index, GUIControl*, bool) override { journal.push_back("activate " + std::to_string(index)); }

  Journal& journal;
  int n;
  int made = 0;
};

// A grid of the given size at the root's origin.
class CellGrid : public GUIFixture {
 protected:
  // Replaces the fixture's root by one of the grid's size. The root keeps the grid alive after
  // decref(). The draw builds the first cells, and take() drops whatever was noted so far.
  void make(float w, float h, int n) {
    root->decref();
    root = new GUIRoot(w, h);
    cells = std::make_unique<Cells>(journal, n);
    grid = new GUIGrid();
    grid->setRect(0, 0, w, h);
    root->addChild(grid);
    grid->decref();
    grid->setCellHandler(cells.get());
    root->draw();
    take();
  }
  // Null when nothing, or something other than a Cell, has the focus.
  Cell* focused() { return dynamic_cast<Cell*>(root->getFocused()); }

  std::unique_ptr<Cells> cells;
  GUIGrid* grid = nullptr;
};

TEST_F(CellGrid, ColumnsComeFromTheWidthAndTheCellsLieRowByRow) {
  make(150, 400, 7);
  EXPECT_EQ(grid->getColumns(), 3);
  EXPECT_EQ(grid->getColumnWidth(), 50);
  EXPECT_EQ(grid->getRows(), 3);
  // Three rows of the default cell height 40; the third row holds only cell 6.
  EXPECT_EQ(grid->getContentSize().y, 120);
  struct Case {
    int index;
    float x, y;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{2, 100, 0}, Case{3, 0, 40}, Case{6, 0, 80}}) {
    GUIControl* cell = grid->builtCell(c.index);
    ASSERT_NE(cell, nullptr) << c.index;
    EXPECT_EQ(cell->getRect().x, c.x) << c.index;
    EXPECT_EQ(cell->getRect().y, c.y) << c.index;
    EXPECT_EQ(cell->getRect().width, 50);
  }
  // 10 is the left margin, 20 the right and 30 the bottom one. Cell 1 therefore starts at 10 + 40
  // = 50.
  grid->setMargins(10, 0, 20, 30);
  root->draw();
  EXPECT_EQ(grid->getColumns(), 3) << "the margins do not change the column count";
  EXPECT_EQ(grid->getColumnWidth(), 40) << "(150 - 30) / 3";
  EXPECT_EQ(grid->builtCell(1)->getRect().x, 50);
  EXPECT_EQ(grid->endInset.y, -30) << "the content scrolls until its end meets the bottom margin";
}

TEST_F(CellGrid, CellSizesBelowOneAreTakenAsOne) {
  make(150, 400, 7);
  grid->setCellWidth(0);
  grid->setCellHeight(0);
  root->draw();  // the divide-by-zero trap is on
  EXPECT_EQ(grid->getCellWidth(), 1);
  EXPECT_EQ(grid->getCellHeight(), 1);
  EXPECT_EQ(grid->getColumns(), 150);
}

TEST_F(CellGrid, OnlyTheRowsInViewAndAMarginAreBuilt) {
  make(100, 200, 1000);  // 2 columns, 5 rows in view
  EXPECT_EQ(grid->windowStart(), 0);
  const int built = grid->windowSize();
  // Five rows of 40 fill the height of 200, and a sixth touches the lower edge: 6 rows of 2 cells
  // are 12.
  EXPECT_GE(built, 12) << "the visible cells at least";
  EXPECT_LE(built, 40) << "not the whole list";
  // Row 100 starts at 100 * 40 = 4000 and with cell 100 * 2 = 200. The same 12 cells then end at
  // 211.
  grid->scrollTo(false, nullptr, {0, -4000}, 0);  // row 100
  root->draw();
  EXPECT_LE(grid->windowStart(), 200);
  EXPECT_GE(grid->windowStart() + grid->windowSize() - 1, 211) << "the last visible cell";
  EXPECT_EQ(grid->builtCell(200)->getRect().y, 4000);
  EXPECT_LE(cells->made, 2 * built) << "cells are reused as the window moves";
}

TEST_F(CellGrid, ATapActivatesAndADragScrollsInstead) {
  make(150, 400, 7);
  guiDragThreshold = 10;
  // x 60 is column 1 and y 50 is row 1, so the cell is 1 * 3 + 1 = 4.
  begin(1, 60, 50);  // cell 4
  end(1, 60, 50);
  EXPECT_EQ(take(), (Journal{"highlight 4 on", "activate 4"}));
  EXPECT_EQ(grid->getSelected(), 4);

  begin(2, 10, 10);  // cell 0
  // 11 pixels is past the threshold of 10: the highlight given at the press is taken back and the
  // selection stays at 4.
  move(2, 10, 10 + guiDragThreshold + 1);
  end(2, 10, 10 + guiDragThreshold + 1);
  EXPECT_EQ(take(), (Journal{"highlight 0 on", "highlight 0 off"})) << "dragged: no activation";
  EXPECT_EQ(grid->getSelected(), 4);

  begin(3, 110, 10);  // cell 2
  // 9 pixels still counts as a tap. The old selection loses its highlight only at the release,
  // after the new cell has got its own.
  move(3, 110 + guiDragThreshold - 1, 10);
  end(3, 110 + guiDragThreshold - 1, 10);
  EXPECT_EQ(take(), (Journal{"highlight 2 on", "highlight 4 off", "activate 2"})) << "within the drag distance";

  begin(4, 110, 10);
  end(4, 110, 10);
  EXPECT_EQ(take(), (Journal{"activate 2"})) << "the selection again: no new highlight";
  begin(5, 60, 300);  // below the last row
  end(5, 60, 300);
  EXPECT_TRUE(take().empty());
}

TEST_F(CellGrid, SelectionIgnoresIndicesPastTheCells) {
  make(150, 400, 7);
  grid->setSelected(3);
  // 7 is one past the last cell and is ignored. Had it changed the selection, the next call would
  // have noted a second "highlight 3 on". A negative index instead clears the selection to -1.
  grid->setSelected(7);
  grid->setSelected(3);
  grid->setSelected(-5);
  EXPECT_EQ(take(), (Journal{"highlight 3 on", "highlight 3 off"}));
  EXPECT_EQ(grid->getSelected(), -1);
  EXPECT_TRUE(grid->isSelected(-1));
}

TEST_F(CellGrid, ArrowsMoveBetweenCellsAndTheEdgesGoToTheNextCoordinator) {
  make(150, 400, 7);
  struct Case {
    int from, key;
    bool handledByGrid;
    int to;  // focused afterwards
  };
  // The grid itself handles only left and right within a row. For up and down it answers false,
  // yet the focus still moves, from 4 to 1 for instance. At an edge, or where no cell lies below
  // (4 would need cell 7), the focus stays.
  const Case cases[] = {
      {4, kGuiKeyLeft, true, 3},   {4, kGuiKeyRight, true, 5},   {3, kGuiKeyLeft, false, 3},
      {5, kGuiKeyRight, false, 5}, {6, kGuiKeyRight, false, 6},  {4, kGuiKeyUp, false, 1},
      {1, kGuiKeyDown, false, 4},  {4, kGuiKeyDown, false, 4},   {0, kGuiKeyUp, false, 0},
  };
  for (const Case& c : cases) {
    // All seven cells fit in the view, so each of them is built and can take the focus.
    root->setFocus(grid->builtCell(c.from));
    ASSERT_EQ(focused()->index, c.from);
    EXPECT_EQ(grid->handleFocusKey(root->getFocused(), c.key, 0), c.handledByGrid) << c.from << " key " << c.key;
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->index, c.to) << c.from << " key " << c.key;
  }
  take();
  root->setFocus(grid->builtCell(5));
  EXPECT_TRUE(grid->handleFocusKey(root->getFocused(), kGuiKeyEnter, 0));
  EXPECT_EQ(take(), (Journal{"highlight 5 on", "activate 5"}));
  EXPECT_FALSE(grid->handleFocusKey(grid, kGuiKeyEnter, 0)) << "only a focused cell";
}

}  // namespace
