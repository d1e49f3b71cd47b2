// tests/desktop/gui/controls/gui_layouts_test.cpp - rows scaled to fit, margins reaching the border, grids choosing their columns, chains and edge bars.
#include "desktop/gui/controls/gui_chain_layout.h"
#include "desktop/gui/controls/gui_edge_layout.h"
#include "desktop/gui/controls/gui_grid_layout.h"
#include "desktop/gui/controls/gui_linear_layout.h"
#include "desktop/gui/controls/gui_margin_linear_layout.h"

#include "tests/desktop/gui/gui_test_support.h"
#include <cmath>

namespace {

using guitest::GUIFixture;
using guitest::Recorder;

using Layouts = GUIFixture;

// A control of a fixed preferred size.
class Sized : public GUIControl {
 public:
  explicit Sized(Vec2f s) : preferred(s) {}
  Vec2f getPreferredSize() override { return preferred; }
  Vec2f preferred;
};

// A sized control that also takes margins, and keeps the last it got.
class MarginTaker : public Sized, public GUIMarginHandling {
 public:
  MarginTaker() : Sized({10, 10}) {}
  void setMargins(const GUIMargins& m) override { got = m; }
  GUIMargins got;
};

template <class T>
T* adopt(GUIControl* parent, T* child) {
  // Adding takes a reference, so the creator's one can go. The result is borrowed from the parent
  // and must not be used once the child has been removed and freed.
  parent->addChild(child);
  child->decref();
  return child;
}

void addItems(GUIGridLayout* grid, int n) {
  for (int i = 0; i < n; i++) {
    auto* item = new GUIControl;
    grid->addItem(item);
    item->decref();
  }
}

void expectRect(GUIControl* c, const Rectf& r, const char* note) {
  // Compares with a small tolerance, as scaled sizes such as 20 × 100 / 60 have no exact float
  // value.
  const Rectf got = c->getRect();
  EXPECT_NEAR(got.x, r.x, 0.01) << note;
  EXPECT_NEAR(got.y, r.y, 0.01) << note;
  EXPECT_NEAR(got.width, r.width, 0.01) << note;
  EXPECT_NEAR(got.height, r.height, 0.01) << note;
}

// Works in two steps: children are first brought to the height of the tallest, then the whole row
// is scaled by one factor and centred.
TEST_F(Layouts, LinearRowScalesToTheTallestChildThenToFitAndCentres) {
  auto* row = adopt(root, new GUILinearLayout);
  Sized* a = adopt(row, new Sized({10, 10}));
  Sized* b = adopt(row, new Sized({40, 20}));
  adopt(row, new Sized({5, 10}))->setVisible(false);
  const std::vector<Vec2f> sizes = row->childSizes();
  ASSERT_EQ(sizes.size(), 3u) << "hidden children count too";
  // The tallest child is 20 high, so the 10 × 10 one doubles to 20 × 20, the 40 × 20 one keeps its
  // size and the hidden 5 × 10 one becomes 10 × 20. The widths add up to 70.
  EXPECT_FLOAT_EQ(sizes[0].x, 20);
  EXPECT_FLOAT_EQ(sizes[1].x, 40);
  EXPECT_FLOAT_EQ(sizes[2].y, 20);
  EXPECT_FLOAT_EQ(row->getPreferredSize().x, 70);
  EXPECT_FLOAT_EQ(row->getPreferredSize().y, 20);

  // Without the hidden child the row is 20 + 40 = 60 wide, which gives the factor below a simple
  // value.
  row->getChildren()[2]->removeFromParent();
  row->setRect(0, 0, 100, 100);
  row->layoutIfNeeded();
  // The height alone would allow 100 / 20 = 5, so the width decides. The row becomes about 33.3
  // high and starts at y = (100 − 33.3) / 2.
  const float k = 100.0f / 60;  // limited by the width
  expectRect(a, {0, (100 - 20 * k) / 2, 20 * k, 20 * k}, "first child");
  expectRect(b, {20 * k, (100 - 20 * k) / 2, 40 * k, 20 * k}, "second child follows without a gap");
}

// With no children, or none with a size, there is no tallest height or total width to divide by,
// so the layout must leave things as they are.
TEST_F(Layouts, EmptyRowPrefersNothingAndPlacesNothing) {
  auto* row = adopt(root, new GUILinearLayout);
  EXPECT_EQ(row->getPreferredSize().x, 0);
  row->setRect(0, 0, 100, 100);
  row->layoutIfNeeded();
  auto* zero = adopt(row, new Sized({0, 0}));
  zero->setRect(1, 2, 3, 4);
  row->setNeedsLayout();
  row->layoutIfNeeded();
  expectRect(zero, {1, 2, 3, 4}, "a child without a size is left alone");
}

TEST_F(Layouts, MarginRowGivesEdgeChildrenTheBorderMargins) {
  auto* row = adopt(root, new GUIMarginLinearLayout);
  // The order is left, top, right, bottom. Children that handle margins grow over them and are
  // told how much of their area is margin.
  row->setMargins({4, 3, 5, 6});
  MarginTaker* first = adopt(row, new MarginTaker);
  MarginTaker* middle = adopt(row, new MarginTaker);
  Sized* plain = adopt(row, new Sized({10, 10}));
  MarginTaker* last = adopt(row, new MarginTaker);
  row->setRect(0, 0, 49, 19);  // 40 × 10 inside the margins
  row->layoutIfNeeded();
  struct Case {
    MarginTaker* child;
    GUIMargins margins;
    const char* note;
  };
  // Top and bottom go to each margin-taking child, left just to the first and right just to the
  // last, so inner neighbours meet without a gap.
  for (const Case& c : {Case{first, {4, 3, 0, 6}, "first"}, Case{middle, {0, 3, 0, 6}, "middle"},
                        Case{last, {0, 3, 5, 6}, "last"}}) {
    EXPECT_EQ(c.child->got.left, c.margins.left) << c.note;
    EXPECT_EQ(c.child->got.top, c.margins.top) << c.note;
    EXPECT_EQ(c.child->got.right, c.margins.right) << c.note;
    EXPECT_EQ(c.child->got.bottom, c.margins.bottom) << c.note;
  }
  // The positions add up along the row: 4 + 10 = 14, then 24, then 34, and the last takes 10 + 5
  // to end at 49, the full width.
  expectRect(first, {0, 0, 14, 19}, "first reaches the left and vertical borders");
  expectRect(middle, {14, 0, 10, 19}, "middle");
  expectRect(plain, {24, 3, 10, 10}, "a child taking no margins stays inside");
  expectRect(last, {34, 0, 15, 19}, "last reaches the right border");

  // With the others gone, the first child is also the last, so it must gain the right margin while
  // keeping the left.
  last->removeFromParent();
  middle->removeFromParent();
  plain->removeFromParent();
  row->setNeedsLayout();
  row->layoutIfNeeded();
  EXPECT_EQ(first->got.right, 5) << "a single child gets all four";
  EXPECT_EQ(first->got.left, 4);
}

TEST_F(Layouts, GridChoosesTheColumnsGivingTheLargestCells) {
  struct Case {
    int items;
    float w, h;
    int columns, rows;
    const char* note;
  };
  // Gaps are 0.05 of a cell. For 7 items in 300 × 100, four columns allow min(300 / 4.15, 100 /
  // 2.05) = 48.8 and five allow min(300 / 5.2, 100 / 2.05), the same. Three need three rows and
  // fall to about 32.
  const Case cases[] = {
      {7, 300, 100, 4, 2, "5 columns tie with 4, and fewer columns win"},
      {4, 100, 100, 2, 2, "square"},
      {3, 300, 100, 3, 1, "one row"},
      {3, 100, 300, 1, 3, "one column"},
      {1, 50, 80, 1, 1, "one item"},
      {0, 100, 100, 1, 1, "no items"},
  };
  for (const Case& c : cases) {
    auto* grid = adopt(root, new GUIGridLayout);
    addItems(grid, c.items);
    grid->setRect(0, 0, c.w, c.h);
    // Asked directly, without a layout: the choice depends on the items and the rectangle set
    // above.
    const GUIGridLayout::Grid g = grid->chooseColumns();
    EXPECT_EQ(g.columns, c.columns) << c.note;
    EXPECT_EQ(g.rows, c.rows) << c.note;
    // The root holds the grid's last reference from the test's side, so each case starts with no
    // grid left over from the one before.
    grid->removeFromParent();
  }
}

TEST_F(Layouts, GridPlacesCellsRowByRowOnWholePixels) {
  for (bool square : {false, true}) {
    auto* grid = adopt(root, new GUIGridLayout);
    grid->keepSquare = square;
    addItems(grid, 7);
    grid->setRect(0, 0, 261, 100);  // 4 columns and 2 rows
    grid->layoutIfNeeded();
    // Two rows and one gap make 2.05 cell heights, four columns and three gaps 4.15 cell widths.
    // Square cells take the height, about 48.8, and the space left over is split evenly on both
    // sides.
    const float cellH = 100 / 2.05f, cellW = square ? cellH : 261 / 4.15f;
    const float left = square ? (261 - 4.15f * cellH) / 2 : 0;
    const char* note = square ? "square" : "stretched";
    const auto& items = grid->items;
    EXPECT_EQ(items[0]->getRect().x, std::trunc(left)) << note;
    // Edges are rounded down, not sizes. In the square case the left edge 29.28 becomes 29 and the
    // right edge 78.06 becomes 78, so the width is 49, although 48.78 alone would round down to
    // 48.
    EXPECT_EQ(items[0]->getRect().width, std::trunc(left + cellW) - std::trunc(left)) << note;
    EXPECT_EQ(items[1]->getRect().x, std::trunc(left + cellW * 1.05f)) << note;
    EXPECT_EQ(items[4]->getRect().x, std::trunc(left)) << note << ": the fifth starts the second row";
    EXPECT_EQ(items[4]->getRect().y, std::trunc(cellH * 1.05f)) << note;
    EXPECT_EQ(items[0]->getRect().height, std::trunc(cellH)) << note;
    // The seventh item is third in the second row, two cells and two gaps from the left.
    EXPECT_EQ(items[6]->getRect().x, std::trunc(left + 2 * cellW * 1.05f)) << note;
    grid->removeFromParent();
  }
}

TEST_F(Layouts, ChainLinesUpVisibleChildrenAsSquares) {
  auto* chain = adopt(root, new GUIChainLayout);
  // The width is given as 0 because the layout computes it; just the height matters, as it sets
  // the side of each square.
  chain->setRect(10, 5, 0, 40);
  Recorder* a = add(chain, "a", 0, 0, 1, 1);
  Recorder* b = add(chain, "b", 0, 0, 1, 1);
  Recorder* c = add(chain, "c", 0, 0, 1, 1);
  b->setVisible(false);
  chain->layoutIfNeeded();
  // Child positions are relative to the chain, so its own origin of (10, 5) does not appear in
  // them.
  expectRect(a, {0, 0, 40, 40}, "a");
  expectRect(c, {41, 0, 40, 40}, "c after one spacing; hidden b takes no place");
  // Two squares and the one gap between them: 40 + 1 + 40. No spacing follows the last child.
  EXPECT_EQ(chain->getWidth(), 81);
  a->setVisible(false);
  c->setVisible(false);
  // Marked by hand so that the second layout surely runs after the visibility changes.
  chain->setNeedsLayout();
  chain->layoutIfNeeded();
  EXPECT_EQ(chain->getWidth(), 0) << "all hidden";
}

// The chain is hit just where a visible child is, not over its whole rectangle, so it can lie over
// other controls without blocking them.
TEST_F(Layouts, TouchOnTheChainsSpacingPassesToTheControlBelow) {
  Recorder* below = add(root, "below", 0, 0, 200, 100);
  below->captures = true;
  auto* chain = adopt(root, new GUIChainLayout);
  chain->setRect(0, 0, 0, 40);
  Recorder* a = add(chain, "a", 0, 0, 1, 1);
  Recorder* c = add(chain, "c", 0, 0, 1, 1);
  a->captures = c->captures = true;
  chain->layoutIfNeeded();
  c->setRect(41, 0, 40, 60);  // reaches below the chain
  struct Case {
    float x, y;
    const char* receiver;
  };
  // The gap is from 40 to 41, hence 40.5. The point (50, 50) is below the chain's height of 40 but
  // still on c, so children are tested beyond the chain's own bounds; 100 is past its end at 81.
  for (const Case& k : {Case{40.5f, 20, "below"}, Case{20, 20, "a"}, Case{50, 20, "c"}, Case{50, 50, "c"},
                        Case{100, 20, "below"}}) {
    begin(1, k.x, k.y);
    EXPECT_EQ(take(), (guitest::Journal{std::string(k.receiver) + ".began"})) << k.x << "," << k.y;
    end(1, k.x, k.y);
    // Empties the journal of what the release wrote, so that the next case sees its own entry
    // alone.
    take();
  }
  chain->setVisible(false);
  EXPECT_FALSE(chain->hitTest({20, 20}));
}

TEST_F(Layouts, EdgeBarEndsItsLastChainAtTheRightEdge) {
  auto* bar = adopt(root, new GUIEdgeLayout);
  bar->setRect(0, 0, 300, 40);
  // The chains are members of the bar, not separately allocated children, so they are used by
  // address and live as long as it does.
  Recorder* first = add(&bar->startChain, "first", 0, 0, 1, 1);
  Recorder* second = add(&bar->secondChain, "second", 0, 0, 1, 1);
  add(&bar->endChain, "e1", 0, 0, 1, 1);
  add(&bar->endChain, "e2", 0, 0, 1, 1);
  bar->layoutIfNeeded();
  // The end chain's width must be known before its position: 40 + 1 + 40 = 81, then x = 300 − 81 =
  // 219.
  EXPECT_EQ(bar->endChain.getWidth(), 81);
  EXPECT_EQ(bar->endChain.getRect().x, 219);
  EXPECT_EQ(bar->endChain.getHeight(), 40);
  EXPECT_EQ(bar->startChain.getRect().x, 0);
  EXPECT_EQ(bar->secondChain.getRect().x, 0) << "the second chain is not centred";
  expectRect(first, {0, 0, 40, 40}, "start chain's button");
  expectRect(second, {0, 0, 40, 40}, "second chain's button");
  // The bar lays the end chain out itself to learn its width, so nothing is left for a later pass
  // that could move it.
  EXPECT_FALSE(bar->endChain.needsLayout);

  bar->spacing = 5;
  bar->setNeedsLayout();
  bar->layoutIfNeeded();
  // One gap of 5 gives 40 + 5 + 40 = 85, and the left edge moves to 300 − 85 = 215 to keep the
  // right one in place.
  EXPECT_EQ(bar->endChain.getWidth(), 85) << "the bar's spacing reaches the chains";
  EXPECT_EQ(bar->endChain.getRect().x, 215);
}

}  // namespace
