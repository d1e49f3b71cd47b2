// tests/desktop/gui/table/gui_grid2_test.cpp - the sectioned grid over a recording handler: columns and cell places, rows, touches and arrow keys.
#include "desktop/gui/table/gui_grid2.h"

#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using guitest::GUIFixture;
using guitest::Journal;

// A header or item control that remembers what it shows and can take the focus.
class Shown : public GUIControl {
 public:
  Shown(int section, int item) : section(section), item(item) {}
  // Without this, neither setFocus nor the arrow keys could land on a cell or header, and
  // focusedName would have nothing to report.
  bool canFocus() override { return true; }
  int section, item;  // item -1: a header
};

// The form used in the journal and by focusedName: item 3 of section 1 gives "1:3", the header of
// section 0 gives "0:-1".
std::string name(int section, int item) { return std::to_string(section) + ":" + std::to_string(item); }

// Sections of the given sizes; every cell and header is a Shown, reused when offered.
class Items : public GridHandler {
 public:
  Items(Journal& journal, std::vector<int> counts) : journal(journal), counts(std::move(counts)) {}
  int sectionCount() override { return int(counts.size()); }
  int itemCount(int s) override { return counts[size_t(s)]; }
  GUIControl* headerCell(GUIControl* reusable, int s, GUIGrid2*) override {
    // With withHeaders off the answer is null even when a control is offered for reuse, which is
    // how a test gets a header row that has no control.
    return withHeaders ? shown(reusable, s, -1) : nullptr;
  }
  GUIControl* itemCell(GUIControl* reusable, int s, int item, GUIGrid2*) override { return shown(reusable, s, item); }
  void highlight(int s, int item, GUIControl* cell, bool on) override {
    // The suffix tells a call made with a null cell from one with a control, so a test can tell a
    // row without a header control from an ordinary one.
    journal.push_back("highlight " + name(s, item) + (on ? " on" : " off") + (cell ? "" : " (no cell)"));
  }
  bool shouldSelect(int s, int item, GUIControl* cell) override {
    // When selectable is on, the decision is left to the base class, so the tests run against its
    // default rule; off refuses each item and header alike.
    return selectable ? GridHandler::shouldSelect(s, item, cell) : false;
  }
  void clicked(int s, int item, GUIControl*) override { journal.push_back("clicked " + name(s, item)); }
  int itemHeight(int s, int item, int width) override {
    // Noted before the heights are looked up, so the width the grid passes is recorded even when
    // no heights are set.
    lastCellWidth = width;
    return heights.empty() ? 0 : heights[size_t(s)][size_t(item)];
  }
  int headerHeight(int s) override { return headerHeights.empty() ? 0 : headerHeights[size_t(s)]; }

  // Relabels an offered control and hands the same pointer back, or makes a new one. The unchecked
  // cast holds because the controls this handler gives out are all Shown. Only the second path
  // raises made, so an unchanged count proves that a cell was reused.
  GUIControl* shown(GUIControl* reusable, int s, int item) {
    if (reusable) {
      auto* c = static_cast<Shown*>(reusable);
      c->section = s;
      c->item = item;
      return reusable;
    }
    made++;
    return new Shown(s, item);
  }

  Journal& journal;
  std::vector<int> counts;
  // Indexed by section, then item. Left empty, each height is answered as 0; once filled, it needs
  // an entry for each item the grid asks about, as the lookup is unchecked.
  std::vector<std::vector<int>> heights;
  std::vector<int> headerHeights;
  bool selectable = true;
  bool withHeaders = true;
  int made = 0;
  int lastCellWidth = -1;
};

// A 200 × 400 grid filling its root.
class Grid : public GUIFixture {
 protected:
  // Swaps the base fixture's root for one of exactly the grid's size, so grid, root and screen
  // coordinates coincide. The scale is set before the grid is made; under it the tests see cells
  // 40 pixels wide and rows 40 high unless they set something else. The decref after addChild
  // leaves the root as the grid's owner.
  void SetUp() override {
    GUIFixture::SetUp();
    root->decref();
    root = new GUIRoot(200, 400);
    guiResetScreenScale();
    guiSetScreenScale(200, 400, 254);
    grid = new GUIGrid2;
    grid->setRect(0, 0, 200, 400);
    root->addChild(grid);
    grid->decref();
  }
  // The screen scale is global state, so it is put back here to keep later tests from inheriting
  // it.
  void TearDown() override {
    guiResetScreenScale();
    GUIFixture::TearDown();
  }
  // For a header row, column 0 answers the header control, which is also a Shown. The result is
  // null where the grid has no cell, so callers must pick a place that exists before they
  // dereference it.
  Shown* at(int row, int column) { return static_cast<Shown*>(grid->cellAt(row, column)); }
  std::string focusedName() {
    // The checked cast turns both no focus and focus on some other kind of control into "none"
    // instead of a bad read.
    auto* c = dynamic_cast<Shown*>(root->getFocused());
    return c ? name(c->section, c->item) : "none";
  }
  // The cell's place on the screen, which is the grid's place too.
  Rectf placeOf(GUIControl* c) { return c->getScreenRect(); }

  GUIGrid2* grid = nullptr;
};

// The margin comes off both sides: 200 - 2 * 10 leaves 180, which holds 4 cells of 40, and these
// are stretched to 180 / 4 = 45. The last row's two cells take 90 of the 180, so centring moves
// them right by 45, to 10 + 45 = 55 and 100.
TEST_F(Grid, ColumnsAndCellPlacesFollowTheWidthMarginAndCellWidth) {
  Items items(journal, {6});
  grid->setMargin(10);
  grid->centreIncompleteRows = true;
  grid->setHandler(&items);
  root->draw();
  EXPECT_EQ(grid->getColumns(), 4);
  EXPECT_EQ(grid->count(), 3) << "a header and rows of 4 and 2";
  EXPECT_EQ(grid->cellCountOfRow(0), 0);
  EXPECT_EQ(grid->cellCountOfRow(1), 4);
  EXPECT_EQ(grid->cellCountOfRow(2), 2);
  for (int i = 0; i < 4; i++) {
    const Rectf r = placeOf(grid->cellAt(1, i));
    EXPECT_FLOAT_EQ(r.x, float(10 + 45 * i)) << "cell " << i;
    EXPECT_FLOAT_EQ(r.width, 45);
    EXPECT_FLOAT_EQ(r.y, 40);
    EXPECT_FLOAT_EQ(r.height, 40);
  }
  EXPECT_FLOAT_EQ(placeOf(grid->cellAt(2, 0)).x, 55) << "the incomplete row is centred";
  EXPECT_FLOAT_EQ(placeOf(grid->cellAt(2, 1)).x, 100);
  const Rectf header = placeOf(grid->headerCell(0));
  EXPECT_FLOAT_EQ(header.width, 200) << "the header control fills its row";
  EXPECT_FLOAT_EQ(header.height, 40);

  grid->centreIncompleteRows = false;
  // The flag is a plain field and assigning it triggers no layout, so the row, which is the cell's
  // parent, has to be marked by hand before the next draw.
  grid->cellAt(2, 0)->getParent()->setNeedsLayout();
  root->draw();
  EXPECT_FLOAT_EQ(placeOf(grid->cellAt(2, 0)).x, 10) << "left-aligned otherwise";
}

// Margins of 3 on a width of 6 leave nothing for cells. The grid still keeps one column, so 3
// items need 3 rows plus the header.
TEST_F(Grid, NarrowGridsKeepOneColumnOfAtLeastOnePixel) {
  Items items(journal, {3});
  grid->setHandler(&items);
  grid->setMargin(3);
  grid->setRect(0, 0, 6, 400);
  root->draw();
  EXPECT_EQ(grid->getColumns(), 1);
  EXPECT_EQ(grid->count(), 4);
  EXPECT_FLOAT_EQ(grid->cellAt(1, 0)->getWidth(), 1);
  grid->setCellWidth(0);  // no division by a zero cell width
  root->draw();
  EXPECT_EQ(grid->getColumns(), 1);
}

// With 5 columns the sections of 5, 0 and 2 items give row 0 header, row 1 items 0 to 4, row 2 the
// empty section's header, row 3 header and row 4 items 0 and 1.
TEST_F(Grid, SectionsRowsAndTheirMappings) {
  Items items(journal, {5, 0, 2});
  grid->setHandler(&items);
  root->draw();
  EXPECT_EQ(grid->getColumns(), 5);
  EXPECT_EQ(grid->count(), 5) << "header, row; header only; header, row";
  struct Case {
    int row, column;
    bool ok;
    int section, item;
  };
  // A header row accepts any column and answers item -1, as {3, 3} shows. In an item row a column
  // past the last cell is refused: row 4 has only columns 0 and 1, so {4, 2} fails.
  const Case cases[] = {
      {0, 0, true, 0, -1}, {1, 4, true, 0, 4}, {1, 0, true, 0, 0}, {2, 0, true, 1, -1}, {3, 3, true, 2, -1},
      {4, 1, true, 2, 1},  {4, 2, false, 0, 0}, {5, 0, false, 0, 0}, {-1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    // No valid answer is -9, so an output the grid forgot to write would fail the comparisons
    // below.
    int section = -9, item = -9;
    ASSERT_EQ(grid->sectionAndItemOfRow(c.row, c.column, section, item), c.ok) << c.row << "," << c.column;
    if (!c.ok) continue;
    EXPECT_EQ(section, c.section) << c.row << "," << c.column;
    EXPECT_EQ(item, c.item) << c.row << "," << c.column;
    int row = -9, column = -9;
    ASSERT_TRUE(grid->rowAndColumnOf(section, item, row, column));
    EXPECT_EQ(row, c.row);
    // The way back is not exact for headers: row 3, column 3 maps to section 2's header, which
    // maps back to row 3, column 0.
    EXPECT_EQ(column, item < 0 ? 0 : c.column);
  }
  int row, column;
  EXPECT_FALSE(grid->rowAndColumnOf(3, 0, row, column));
  EXPECT_FALSE(grid->rowAndColumnOf(1, 0, row, column)) << "an empty section has no items";
  EXPECT_FALSE(grid->rowAndColumnOf(0, 5, row, column));
  EXPECT_EQ(grid->cellCountOfRow(2), 0) << "the empty section's header row";
  EXPECT_EQ(at(2, 0)->section, 1);
  EXPECT_EQ(at(2, 0)->item, -1);
  EXPECT_EQ(static_cast<Shown*>(grid->cellForItem(2, 1))->item, 1);

  ASSERT_TRUE(grid->locateControl(grid->cellForItem(0, 3), row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 3);
  ASSERT_TRUE(grid->locateControl(grid->headerCell(2), row, column));
  EXPECT_EQ(row, 3);
  // locateControl marks a header control with column -1, whereas rowAndColumnOf answers column 0
  // for the same header.
  EXPECT_EQ(column, -1);
}

TEST_F(Grid, WithoutHandlerThereAreNoRows) {
  root->draw();
  EXPECT_EQ(grid->count(), 0);
  EXPECT_EQ(grid->getSectionCount(), 0);
  EXPECT_EQ(grid->cellAt(0, 0), nullptr);
  // -1 means there is no such row; a header row answers 0 instead.
  EXPECT_EQ(grid->cellCountOfRow(0), -1);
}

// Taken for a header or an item row only when it is exactly one.
class SpecialRow : public GUIGrid2::GridRow {
 public:
  using GridRow::GridRow;
};

// At 4 columns, 7 items fill row 1 with items 0 to 3 and row 2 with items 4 to 6. Cutting the
// section to 5 leaves only item 4 in row 2, so that row must drop two cells and keep its first.
TEST_F(Grid, ReusedRowsAreRefilledAndSurplusCellsRemoved) {
  Items items(journal, {7});
  grid->setHandler(&items);
  grid->setCellWidth(50);  // 4 columns
  root->draw();
  ASSERT_EQ(grid->cellCountOfRow(2), 3);
  GUIControl* row2 = grid->builtCell(2);
  GUIControl* kept = grid->cellAt(2, 0);
  items.counts = {5};
  grid->sectionCount = -1;  // asked again at the next use, the table's rows stay
  const int before = items.made;
  EXPECT_EQ(grid->buildCell(2), row2) << "the row control is reused";
  EXPECT_EQ(grid->cellCountOfRow(2), 1);
  EXPECT_EQ(grid->cellAt(2, 0), kept);
  EXPECT_EQ(at(2, 0)->item, 4);
  EXPECT_EQ(items.made, before) << "the first cell was offered again and kept";

  GUIControl* refreshed = grid->refreshItem(0, 2);
  EXPECT_EQ(refreshed, grid->cellForItem(0, 2)) << "the built cell is offered again and kept";
  EXPECT_EQ(items.made, before);
  EXPECT_EQ(grid->refreshItem(0, 9), nullptr);

  struct Offer {
    GUIControl* reusable;
    int row;
    const char* note;
  };
  // The test keeps its own reference to this row, released after the loop; being offered to cell
  // does not use it up.
  auto* special = new SpecialRow(grid);
  const Offer offers[] = {{grid->builtCell(0), 1, "a header for an item row"},
                          {grid->builtCell(1), 0, "an item row for a header"},
                          {special, 1, "a class derived from the item row"}};
  for (const Offer& o : offers) {
    GUIControl* made = grid->cell(o.reusable, o.row, grid);
    ASSERT_NE(made, nullptr) << o.note;
    EXPECT_NE(made, o.reusable) << o.note;
    // typeid compares the exact class, while a dynamic_cast would also accept a SpecialRow and
    // miss the point of the third offer.
    const std::type_info& wanted = o.row == 0 ? typeid(GUIGrid2::GridHeader) : typeid(GUIGrid2::GridRow);
    EXPECT_TRUE(typeid(*made) == wanted) << o.note;
    // cell hands its result over with a reference the caller owns, so each one is released here.
    made->decref();
  }
  special->decref();
  EXPECT_EQ(grid->cell(nullptr, 9, grid), nullptr) << "beyond the last section";
}

// At 40 pixels a cell, widths 200 and 210 both give 5 columns, while 160 gives 4. The 8 items then
// split 4 and 4 instead of 5 and 3; the row count is 3 either way, so the cells per row are what
// show the rebuild.
TEST_F(Grid, OnlyAColumnCountChangeRebuildsTheRows) {
  Items items(journal, {8});
  grid->setHandler(&items);
  root->draw();
  EXPECT_EQ(grid->getColumns(), 5);
  GUIControl* row1 = grid->builtCell(1);
  grid->setRect(0, 0, 210, 400);  // still 5 columns
  root->draw();
  EXPECT_EQ(grid->builtCell(1), row1) << "kept";
  grid->setRect(0, 0, 160, 400);  // 4 columns
  root->draw();
  EXPECT_EQ(grid->getColumns(), 4);
  EXPECT_EQ(grid->cellCountOfRow(1), 4);
  EXPECT_EQ(grid->cellCountOfRow(2), 4);
  EXPECT_EQ(grid->count(), 3);
}

// At 2 columns, row 1 holds items of heights 10 and 70 and row 2 holds the single item of height
// 0. Row 3 is the second header and row 4 its two items, so row 5 is the first one past the end.
TEST_F(Grid, RowHeightsFromTheHandler) {
  Items items(journal, {3, 2});
  items.heights = {{10, 70, 0}, {0, 0}};
  items.headerHeights = {25, 0};
  grid->setCellWidth(100);  // 2 columns
  grid->setHandler(&items);
  root->draw();
  EXPECT_EQ(grid->rowHeight(0), 25);
  EXPECT_EQ(grid->rowHeight(1), 0) << "uniform item rows take the default";
  grid->setUniformItemRows(false);
  root->draw();
  EXPECT_EQ(grid->rowHeight(1), 70) << "the tallest of the row";
  EXPECT_EQ(grid->rowHeight(2), 40) << "an answer of 0 counts as the default";
  EXPECT_EQ(items.lastCellWidth, 100);
  // A header's 0 is passed on as it is, unlike an item's 0, which becomes 40 once rows are no
  // longer uniform.
  EXPECT_EQ(grid->rowHeight(3), 0);
  EXPECT_EQ(grid->rowHeight(5), 0) << "beyond the sections";
  EXPECT_EQ(grid->rowHeight(-1), 0);
  EXPECT_FLOAT_EQ(placeOf(grid->headerCell(1)).y, 25 + 70 + 40) << "the table stacks the heights";
}

TEST_F(Grid, SelectionMovesTheHighlight) {
  Items items(journal, {4});
  grid->setHandler(&items);
  root->draw();
  take();
  grid->setSelected(0, 1);
  // Selecting the same item again writes nothing, so the journal below has one "0:1 on" for two
  // calls.
  grid->setSelected(0, 1);
  grid->setSelected(0, 3);
  grid->setSelected(-1, -1);
  EXPECT_EQ(take(), (Journal{"highlight 0:1 on", "highlight 0:1 off", "highlight 0:3 on", "highlight 0:3 off"}));

  // The table's own highlight and selection reach the handler for header rows only.
  grid->setSelectedRow(0);
  grid->setSelectedRow(1);
  grid->selected(0, grid->builtCell(0), false);
  grid->selected(1, grid->builtCell(1), false);
  // A null row control is passed over, so this call adds nothing to the journal.
  grid->highlight(0, nullptr, true);
  EXPECT_EQ(take(), (Journal{"highlight 0:-1 on", "highlight 0:-1 off", "clicked 0:-1"}));
}

// Rows are 40 high: header at 0, items at 40, section 1's header at 80 and its items at 120. A tap
// at (130, 140) thus hits row 3, column 130 / 40 = 3.
TEST_F(Grid, TapsSelectAndClick) {
  Items items(journal, {4, 4});
  grid->setHandler(&items);
  root->draw();
  take();
  // Row 1 (y 40..80) holds items 0..3 of section 0 at 40 pixels each.
  begin(1, 50, 60);
  EXPECT_EQ(take(), (Journal{"highlight 0:1 on"}));
  end(1, 50, 60);
  EXPECT_EQ(take(), (Journal{"clicked 0:1"}));
  EXPECT_EQ(grid->selectedSection, 0);
  EXPECT_EQ(grid->selectedItem, 1);

  begin(2, 50, 60);  // the selected item again: no highlight, only the click
  end(2, 50, 60);
  EXPECT_EQ(take(), (Journal{"clicked 0:1"}));

  begin(3, 130, 140);  // section 1, item 3
  end(3, 130, 140);
  // The pressed item lights up at the press, while the old one goes dark only at the release, just
  // before the click. setSelected works the other way round, old off before new on.
  EXPECT_EQ(take(), (Journal{"highlight 1:3 on", "highlight 0:1 off", "clicked 1:3"}));

  begin(4, 20, 100);  // section 1's header: highlighted, not selected
  end(4, 20, 100);
  EXPECT_EQ(take(), (Journal{"highlight 1:-1 on", "highlight 1:-1 off", "clicked 1:-1"}));
  EXPECT_EQ(grid->selectedItem, 3);

  items.selectable = false;
  begin(5, 10, 60);
  end(5, 10, 60);
  // A refused item is still lit while pressed and still reports its click, but the selection stays
  // on 1:3, whose highlight is not touched.
  EXPECT_EQ(take(), (Journal{"highlight 0:0 on", "highlight 0:0 off", "clicked 0:0"}));
}

TEST_F(Grid, AHeaderWithoutControlIsStillARow) {
  Items items(journal, {2});
  items.withHeaders = false;
  grid->setHandler(&items);
  root->draw();
  EXPECT_EQ(grid->count(), 2);
  EXPECT_EQ(grid->cellCountOfRow(0), 0);
  EXPECT_EQ(grid->headerCell(0), nullptr);
  take();
  begin(1, 20, 20);
  end(1, 20, 20);
  EXPECT_EQ(take(), (Journal{"highlight 0:-1 on (no cell)", "highlight 0:-1 off (no cell)", "clicked 0:-1"}));
  root->setFocus(grid->cellForItem(0, 0));
  EXPECT_FALSE(grid->handleFocusKey(root->getFocused(), kGuiKeyUp, 0)) << "nothing to focus above";

  items.withHeaders = true;  // a header control that appears later is added and fills the row
  // Item -1 asks for the section's header, here offered with no control to reuse.
  grid->refreshItem(0, -1);
  root->draw();
  ASSERT_NE(grid->headerCell(0), nullptr);
  EXPECT_FLOAT_EQ(grid->headerCell(0)->getWidth(), 200);
}

TEST_F(Grid, DraggingAwayDropsThePressWithoutSelecting) {
  Items items(journal, {40});
  grid->setHandler(&items);
  root->draw();
  take();
  begin(1, 50, 60);
  // Five pixels past the threshold turns the press into a drag, which takes the highlight off and
  // leaves the release without a click.
  move(1, 50, 60 + guiDragThreshold + 5);
  end(1, 50, 60 + guiDragThreshold + 5);
  EXPECT_EQ(take(), (Journal{"highlight 0:1 on", "highlight 0:1 off"}));
  EXPECT_EQ(grid->selectedItem, -1);
}

TEST_F(Grid, ArrowKeysMoveBetweenCellsAndRows) {
  Items items(journal, {6, 2});
  grid->setHandler(&items);
  grid->setCellWidth(50);  // 4 columns: rows 0 header, 1 items 0..3, 2 items 4..5, 3 header, 4 items 0..1
  root->draw();
  root->setFocus(grid->cellForItem(0, 3));
  ASSERT_EQ(focusedName(), "0:3");
  // Refusals are checked on the grid itself, since they concern its own answer and not what the
  // root does with a key it was not given.
  EXPECT_FALSE(grid->handleFocusKey(root->getFocused(), kGuiKeyRight, 0)) << "the row's last cell";
  EXPECT_TRUE(root->key(kGuiKeyLeft, 0));
  EXPECT_EQ(focusedName(), "0:2");
  EXPECT_TRUE(root->key(kGuiKeyDown, 0));
  // Column 2 does not exist in a row of items 4 and 5, so the focus goes to its last cell, column
  // 1.
  EXPECT_EQ(focusedName(), "0:5") << "the column is cut to the shorter row";
  EXPECT_TRUE(root->key(kGuiKeyDown, 0));
  EXPECT_EQ(focusedName(), "1:-1") << "a header row focuses its header control";
  EXPECT_TRUE(root->key(kGuiKeyDown, 0));
  // A header row remembers no column, so going down from it starts at the first cell.
  EXPECT_EQ(focusedName(), "1:0");
  EXPECT_FALSE(grid->handleFocusKey(root->getFocused(), kGuiKeyDown, 0)) << "no row below the last";
  EXPECT_FALSE(grid->handleFocusKey(root->getFocused(), kGuiKeyLeft, 0)) << "the row's first cell";

  root->setFocus(grid->cellForItem(0, 1));
  EXPECT_TRUE(root->key(kGuiKeyUp, 0));
  EXPECT_EQ(focusedName(), "0:-1") << "up from the first item row";
  EXPECT_FALSE(grid->handleFocusKey(root->getFocused(), kGuiKeyUp, 0)) << "no row above the first";

  take();
  root->setFocus(grid->cellForItem(0, 4));
  EXPECT_TRUE(root->key(kGuiKeyEnter, 0));
  EXPECT_TRUE(root->key(kGuiKeyEnter, 0));
  EXPECT_EQ(take(), (Journal{"highlight 0:4 on", "clicked 0:4", "clicked 0:4"}));
  EXPECT_FALSE(grid->handleFocusKey(grid->cellForItem(0, 0), kGuiKeyLeft, 0)) << "only for the focused control";
}

// 200 items at 5 columns make 40 rows and a header, 1640 pixels in a 400 pixel window. Starting
// from the last visible row, Down must scroll by one row and keep column 2.
TEST_F(Grid, DownPastTheWindowMovesItFirst) {
  Items items(journal, {200});
  grid->setHandler(&items);
  root->draw();
  const int last = grid->visibleRange().second;
  GUIControl* lastRowCell = grid->cellAt(last, 2);
  ASSERT_NE(lastRowCell, nullptr);
  root->setFocus(lastRowCell);
  EXPECT_TRUE(root->key(kGuiKeyDown, 0));
  EXPECT_EQ(grid->visibleRange().second, last + 1);
  int row, column;
  ASSERT_TRUE(grid->locateControl(root->getFocused(), row, column));
  EXPECT_EQ(row, last + 1);
  EXPECT_EQ(column, 2);
}

TEST_F(Grid, FocusCandidatesAreTheBuiltCellsAndHeaders) {
  Items items(journal, {2, 1});
  grid->setHandler(&items);
  root->draw();
  GUIFocusSearch search;
  search.rect = {0, 0, 200, 400};
  grid->collectFocusCandidates(&search);
  EXPECT_EQ(search.candidates.size(), 5u) << "two headers and three items";
  GUIFocusSearch narrow;
  // Row 0 covers y 0 to 40, so a height of 39 stops short of the items that start at 40.
  narrow.rect = {0, 0, 200, 39};
  grid->collectFocusCandidates(&narrow);
  ASSERT_EQ(narrow.candidates.size(), 1u);
  EXPECT_EQ(narrow.candidates[0], grid->headerCell(0));
}

}  // namespace
