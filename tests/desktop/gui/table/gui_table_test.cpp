// tests/desktop/gui/table/gui_table_test.cpp - tables over a recording handler: the window of reused cells, row geometry, taps, keys, selectors and edit mode.
#include "desktop/gui/table/gui_table.h"

#include "desktop/gui/controls/gui_bool_base.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/table/gui_cell_editing.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_editable_cell.h"
#include "desktop/gui/table/gui_selector.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <set>
#include <string>

namespace {

using guitest::GUIFixture;
using guitest::Journal;

std::vector<float> asList(const Rectf& r) { return {r.x, r.y, r.width, r.height}; }

// A plain cell that remembers its item and can take the focus.
class RowCell : public GUIControl {
 public:
  explicit RowCell(int index) : index(index) {}
  bool canFocus() override { return focusCapable; }
  int index;
  bool focusCapable = true;
};

// A cell with an edit mode.
class EditableRowCell : public RowCell, public GUIEditableCell {
 public:
  EditableRowCell(int index, GUICellBased* table, GUICellEditing* editor)
      : RowCell(index), GUIEditableCell(this, table, editor) {}
};

// Rows that record what the table asks of them.
class Rows : public GUICellHandler {
 public:
  Rows(Journal& journal, int n) : journal(journal), n(n) {}
  int count() override { return n; }
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override {
    calls.push_back({reusable ? static_cast<RowCell*>(reusable)->index : -1, index});
    if (reusable) {
      static_cast<RowCell*>(reusable)->index = index;
      return reusable;
    }
    created++;
    if (editor) return new EditableRowCell(index, table, editor);
    return new RowCell(index);
  }
  void highlight(int index, GUIControl*, bool on) override {
    journal.push_back("highlight " + std::to_string(index) + (on ? " on" : " off"));
  }
  void selected(int index, GUIControl*, bool again) override {
    journal.push_back("selected " + std::to_string(index) + (again ? " again" : ""));
  }
  int rowHeight(int index) override { return heights.empty() ? 0 : heights[size_t(index)]; }

  struct Call {
    int reusedFrom, index;  // reusedFrom -1: a new cell
  };
  Journal& journal;
  int n;
  int created = 0;
  std::vector<Call> calls;
  std::vector<int> heights;
  GUICellEditing* editor = nullptr;
};

// A 400-pixel table filling a 200 x 400 root.
class Tables : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    root->decref();
    root = new GUIRoot(200, 400);
    guiResetScreenScale();
    guiSetScreenScale(200, 400, 254);
    table = new GUITable;
    table->setRect(0, 0, 200, 400);
    root->addChild(table);
    table->decref();
  }
  void TearDown() override {
    clipReset();
    guiResetScreenScale();
    GUIFixture::TearDown();
  }
  void frame(double dt = 0.016) {
    now += dt;
    setTime(now);
    root->draw();
  }
  // Builds cells in the window; cells are children of the content.
  std::set<int> shownRows() {
    std::set<int> rows;
    for (GUIControl* c : table->getContent()->getChildren()) rows.insert(static_cast<RowCell*>(c)->index);
    return rows;
  }
  void tap(float x, float y) {
    begin(1, x, y);
    end(1, x, y);
  }

  GUITable* table = nullptr;
  double now = 100;
};

TEST_F(Tables, AThousandRowsBuildFourteenCellsAndScrollingReusesTheTopOne) {
  Rows rows(journal, 1000);
  table->setCellHandler(&rows);
  root->draw();
  EXPECT_EQ(rows.created, 14);
  EXPECT_EQ(table->getContent()->getChildren().size(), 14u);
  EXPECT_FLOAT_EQ(table->getContentSize().y, 40000);
  struct Case {
    float y;
    std::vector<std::pair<int, int>> calls;  // (reused from, index)
  };
  const Case cases[] = {
      {-120, {}},          // rows 3..13 still lie in the window 0..13
      {-160, {{0, 14}}},   // one row further: the top cell comes back at the bottom
      {-200, {{1, 15}}},
  };
  for (const Case& c : cases) {
    rows.calls.clear();
    table->scrollTo(false, nullptr, {0, c.y}, 0);
    root->draw();
    std::vector<std::pair<int, int>> got;
    for (const Rows::Call& call : rows.calls) got.push_back({call.reusedFrom, call.index});
    EXPECT_EQ(got, c.calls) << c.y;
    EXPECT_EQ(rows.created, 14) << c.y;
  }
  EXPECT_EQ(table->visibleRange(), (std::pair<int, int>{2, 15}));
  table->scrollTo(false, nullptr, {0, -199.999985f}, 0);  // start + height rounds up to a row's top as a float
  root->draw();
  EXPECT_EQ(table->windowSize(), 14);
  EXPECT_EQ(rows.created, 14);
  GUIControl* row15 = table->builtCell(15);
  ASSERT_NE(row15, nullptr);
  EXPECT_EQ(row15->getRect().y, 600) << "placed at its row";
  EXPECT_EQ(row15->getRect().height, 40);
}

TEST_F(Tables, AJumpFarAwayRebuildsTheWholeWindowFromTheReusedCells) {
  Rows rows(journal, 1000);
  table->setCellHandler(&rows);
  root->draw();
  table->scrollToRow(900, false, false);
  root->draw();
  EXPECT_EQ(rows.created, 14) << "no new cells, every slot reused";
  // Row 900 ends at the bottom: rows 891..901 meet the view, the window ends at 901.
  EXPECT_EQ(table->visibleRange(), (std::pair<int, int>{888, 901}));
  const std::set<int> shown = shownRows();
  EXPECT_EQ(shown.size(), 14u);
  EXPECT_EQ(*shown.begin(), 888);
  EXPECT_EQ(*shown.rbegin(), 901);
}

TEST_F(Tables, VariableRowHeightsGiveRowTopsAndRowsAtOffsets) {
  Rows rows(journal, 4);
  rows.heights = {10, 0, 30, 5};  // 0: the default height 40
  table->setFixedRowHeight(false);
  table->setCellHandler(&rows);
  struct Case {
    int n, top;
  };
  const Case tops[] = {{0, 0}, {1, 10}, {2, 50}, {3, 80}, {4, 85}, {9, 85}};
  for (int pass = 0; pass < 2; pass++)  // the second pass is served by the caches
    for (const Case& c : tops) EXPECT_EQ(table->rowTop(c.n), c.top) << c.n;
  struct At {
    int offset, row;
  };
  const At ats[] = {{-1, -1}, {0, 0}, {9, 0}, {10, 1}, {49, 1}, {50, 2}, {84, 3}, {85, 3}, {500, 3}};
  for (int pass = 0; pass < 2; pass++)
    for (const At& a : ats) EXPECT_EQ(table->rowAt(a.offset), a.row) << a.offset;
  root->draw();
  EXPECT_FLOAT_EQ(table->getContentSize().y, 85);
  ASSERT_NE(table->builtCell(2), nullptr);
  EXPECT_EQ(asList(table->builtCell(2)->getRect()), (std::vector<float>{0, 50, 200, 30}));
}

TEST_F(Tables, TappingSelectsAndTappingTheSelectedRowAgainSaysSo) {
  Rows rows(journal, 100);
  table->setCellHandler(&rows);
  root->draw();
  tap(50, 50);   // row 1
  tap(50, 130);  // row 3
  tap(50, 130);
  EXPECT_EQ(take(), (Journal{"highlight 1 on", "selected 1", "highlight 3 on", "highlight 1 off", "selected 3",
                             "selected 3 again"}));
  EXPECT_EQ(table->getHighlightedRow(), 3);
}

TEST_F(Tables, APressThatMovesFartherThanTheDragThresholdSelectsNothing) {
  Rows rows(journal, 100);
  table->setCellHandler(&rows);
  root->draw();
  begin(1, 50, 250);  // row 6
  setTime(now += 0.01);
  move(1, 50, 250 - guiDragThreshold - 2);
  setTime(now += 0.5);
  end(1, 50, 250 - guiDragThreshold - 2);
  EXPECT_EQ(take(), (Journal{"highlight 6 on", "highlight 6 off"}));
  EXPECT_EQ(table->getHighlightedRow(), -1);
  EXPECT_LT(table->getContentPosition().y, 0) << "the drag went to the scrolling";
}

TEST_F(Tables, SetSelectedRowMovesTheHighlightWithoutSelecting) {
  Rows rows(journal, 10);
  table->setCellHandler(&rows);
  root->draw();
  table->setSelectedRow(2);
  table->setSelectedRow(2);
  table->setSelectedRow(10);  // past the end: nothing
  table->setSelectedRow(-5);
  EXPECT_EQ(take(), (Journal{"highlight 2 on", "highlight 2 off"}));
  EXPECT_EQ(table->getHighlightedRow(), -1);
}

TEST_F(Tables, RemovingRowsKeepsTheHighlightOnItsItem) {
  Rows rows(journal, 10);
  table->setCellHandler(&rows);
  root->draw();
  table->setSelectedRow(5);
  struct Case {
    int remove, highlighted;
  };
  const Case cases[] = {{7, 5}, {2, 4}, {4, -1}, {40, -1}};
  for (const Case& c : cases) {
    rows.n = table->count() - (c.remove < table->count() ? 1 : 0);
    table->removeRow(c.remove);
    EXPECT_EQ(table->getHighlightedRow(), c.highlighted) << c.remove;
    root->draw();
    EXPECT_EQ(table->count(), rows.n);
    EXPECT_FLOAT_EQ(table->getContentSize().y, float(rows.n * 40));
  }
}

TEST_F(Tables, DownOnTheLastRowIsNotUsedAndDownPastTheWindowMovesItFirst) {
  Rows rows(journal, 30);
  table->setCellHandler(&rows);
  root->draw();
  const int lastInWindow = table->visibleRange().second;
  root->setFocus(table->builtCell(lastInWindow));
  EXPECT_TRUE(root->key(kGuiKeyDown, 0));
  GUIControl* focused = root->getFocused();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(static_cast<RowCell*>(focused)->index, lastInWindow + 1);
  EXPECT_EQ(table->visibleRange().second, lastInWindow + 1) << "the window moved by one first";
  EXPECT_TRUE(root->key(kGuiKeyUp, 0));
  EXPECT_EQ(static_cast<RowCell*>(root->getFocused())->index, lastInWindow);

  table->scrollToRow(29, false, false);
  root->draw();
  root->setFocus(table->builtCell(29));
  ASSERT_EQ(root->getFocused(), table->builtCell(29));
  EXPECT_FALSE(table->handleFocusKey(root->getFocused(), kGuiKeyDown, 0)) << "no row below the last";
  EXPECT_TRUE(root->key(kGuiKeyEnter, 0));
  EXPECT_EQ(take(), (Journal{"highlight 29 on", "selected 29"}));
}

TEST_F(Tables, TurningHorizontalKeepsTheLastVisibleRowInView) {
  Rows rows(journal, 100);
  table->setCellHandler(&rows);
  root->draw();
  table->scrollTo(false, nullptr, {0, -1000}, 0);  // rows 25..34 shown
  root->draw();
  table->setHorizontal(true);
  frame();
  EXPECT_TRUE(table->isHorizontal());
  EXPECT_FLOAT_EQ(table->getContentSize().x, 4000);
  const float x = table->getContentPosition().x;
  const float rowLeft = float(table->rowTop(34)) + x;
  EXPECT_GE(rowLeft, 0);
  EXPECT_LE(rowLeft + 40, 200) << "row 34 lies inside the 200 pixels";
  ASSERT_NE(table->builtCell(34), nullptr);
  EXPECT_EQ(asList(table->builtCell(34)->getRect()), (std::vector<float>{1360, 0, 40, 400}));
}

TEST_F(Tables, RowsFromOneOnSlideIntoTheirPlaces) {
  Rows rows(journal, 20);
  table->setCellHandler(&rows);
  root->draw();
  table->animateRowsFrom(2, -1);
  GUIControl* before = table->builtCell(1);
  GUIControl* moving = table->builtCell(5);
  frame(0.25);
  EXPECT_FLOAT_EQ(before->getRect().y, 40) << "rows before it stay";
  EXPECT_GT(moving->getRect().y, 160);
  EXPECT_LT(moving->getRect().y, 200) << "on its way down from one row above";
  for (int i = 0; i < 30; i++) frame();
  EXPECT_FLOAT_EQ(moving->getRect().y, 200);
}

TEST_F(Tables, ReloadFollowsTheHandlersCountAndLetsGoOfTheCells) {
  Rows rows(journal, 1000);
  table->setCellHandler(&rows);
  root->draw();
  rows.n = 3;
  table->reload();
  root->draw();
  EXPECT_EQ(table->windowSize(), 3);
  EXPECT_EQ(shownRows(), (std::set<int>{0, 1, 2}));
  rows.n = 0;
  table->reload();
  root->draw();
  EXPECT_TRUE(table->getContent()->getChildren().empty());
}

TEST_F(Tables, DestroyingATableDuringAPressCancelsTheTouchInside) {
  Rows rows(journal, 100);
  table->setCellHandler(&rows);
  root->draw();
  begin(1, 50, 50);
  ASSERT_FALSE(root->findTouch(1)->receivers.empty());
  root->removeChild(table);
  EXPECT_TRUE(root->findTouch(1)->receivers.empty());
  end(1, 50, 50);
}

// Edit mode through swipes on editable cells.
class Accessories : public GUICellEditing {
 public:
  struct Accessory : RowCell {
    Accessory() : RowCell(-1) {}
    Vec2f getPreferredSize() override { return {60, 20}; }
  };
  GUIControl* createAccessory(GUIEditableCell*) override {
    auto* a = new Accessory;
    made++;
    return a;
  }
  int made = 0;
};

std::vector<int> sounds;
void recordSound(int kind) { sounds.push_back(kind); }

TEST_F(Tables, ASidewaysSwipeTogglesOneEditingRowWithItsSound) {
  Accessories editor;
  Rows rows(journal, 20);
  rows.editor = &editor;
  table->setCellHandler(&rows);
  guiServices().soundHook = recordSound;
  sounds.clear();
  root->draw();
  auto swipe = [&](float y, float dx) {
    begin(1, 20, y);
    for (int i = 1; i <= 4; i++) {
      setTime(now += 0.01);
      move(1, 20 + dx * float(i) / 4, y);
    }
    end(1, 20 + dx, y);
  };
  auto editing = [&](int row) { return dynamic_cast<GUIEditableCell*>(table->builtCell(row))->editing; };
  swipe(50, 150);  // row 1
  EXPECT_TRUE(editing(1));
  swipe(130, 150);  // row 3: row 1 stops
  EXPECT_TRUE(editing(3));
  EXPECT_FALSE(editing(1));
  swipe(130, -150);
  EXPECT_FALSE(editing(3));
  EXPECT_EQ(sounds, (std::vector<int>{5, 5, 6}));
  EXPECT_EQ(editor.made, 2);
  for (int i = 0; i < 40; i++) frame();
  GUIControl* accessory = dynamic_cast<GUIEditableCell*>(table->builtCell(1))->accessory;
  ASSERT_NE(accessory, nullptr);
  EXPECT_EQ(asList(accessory->getRect()), (std::vector<float>{200, 10, 60, 20})) << "back beyond the right edge";
  EXPECT_EQ(table->getHighlightedRow(), 3) << "a swipe moves the highlight but selects nothing";
  for (const std::string& line : take()) EXPECT_EQ(line.find("selected"), std::string::npos) << line;
}

// Edit mode with switches: each cell stands aside for a switch of its height, and the switch edits the row.
class Switches : public Accessories {
 public:
  GUIBoolBase* createSwitch(GUIEditableCell*) override {
    switches++;
    auto* s = new GUIBoolBase;
    s->immediateCallbacks = true;
    return s;
  }
  int switches = 0;
};

TEST_F(Tables, EditModeShowsASwitchPerRowThatEditsItsRow) {
  Switches editor;
  Rows rows(journal, 20);
  rows.editor = &editor;
  table->setCellHandler(&rows);
  root->draw();
  auto editable = [&](int row) { return dynamic_cast<GUIEditableCell*>(table->builtCell(row)); };
  editor.setEditMode(table, true);
  for (int i = 0; i < 40; i++) frame();
  ASSERT_GT(editor.switches, 0);
  GUIEditableCell* row1 = editable(1);
  ASSERT_NE(row1->switchControl, nullptr);
  const float h = row1->cell->getHeight();
  EXPECT_EQ(asList(row1->cell->getRect()), (std::vector<float>{h, row1->cell->getPosition().y, 200 - h, h}));
  EXPECT_EQ(asList(row1->switchControl->getRect()), (std::vector<float>{-h, 0, h, h})) << "just left of the cell";

  row1->switchControl->setValue(true, false, true);  // the user turns row 1's switch on
  frame();
  EXPECT_TRUE(row1->editing);
  editable(3)->switchControl->setValue(true, false, true);
  frame();
  EXPECT_TRUE(editable(3)->editing);
  EXPECT_FALSE(row1->editing) << "one row edits at a time";
  EXPECT_FALSE(row1->switchControl->value) << "its switch follows";

  editor.setEditMode(table, false);
  for (int i = 0; i < 40; i++) frame();
  EXPECT_FALSE(editable(3)->editing);
  EXPECT_EQ(row1->cell->getPosition().x, 0);
  EXPECT_EQ(row1->cell->getWidth(), 200);
}

// A selector of rows 60 wide in a 300-pixel view.
class Selectors : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    table->removeFromParent();
    selector = new GUISelector;
    selector->setRect(0, 0, 300, 100);
    selector->setRowHeight(60);
    root->addChild(selector);
    selector->decref();
    struct Sink : GUICallbackBase {
      explicit Sink(std::vector<int64_t>& v) : values(v) {}
      void call(const GUICallbackArg& a) override { values.push_back(a.value1); }
      bool equals(const GUICallbackBase* o) const override { return o == this; }
      bool targets(const void*) const override { return false; }
      std::vector<int64_t>& values;
    };
    selector->callback = GUICallbackRef::adopt(new Sink(changes));
    selector->immediateCallbacks = true;
  }
  GUISelector* selector = nullptr;
  std::vector<int64_t> changes;
};

TEST_F(Selectors, InsetsLetTheFirstAndLastRowsReachTheCentre) {
  Rows rows(journal, 10);
  selector->setModel(&rows);
  root->draw();
  EXPECT_FLOAT_EQ(selector->maxPosition.x, 120);
  EXPECT_FLOAT_EQ(selector->endInset.x, -120);
  struct Case {
    int row;
    float x;
  };
  const Case cases[] = {{0, 120}, {9, 120 - 540}, {4, 120 - 240}};
  for (const Case& c : cases) {
    selector->setSelectedRow(c.row, false);
    selector->scrollToSelected(false);
    EXPECT_FLOAT_EQ(selector->getContentPosition().x, c.x) << c.row;
    EXPECT_EQ(selector->pageOf(selector->getContentPosition()).x, c.row);
  }
  EXPECT_TRUE(changes.empty()) << "no notification asked";
}

TEST_F(Selectors, DraggingReportsTheRowUnderTheCentreAndSettlesOnIt) {
  Rows rows(journal, 10);
  selector->setModel(&rows);
  root->draw();
  selector->setSelectedRow(0, true);
  selector->scrollToSelected(false);
  EXPECT_EQ(changes, (std::vector<int64_t>{0}));
  EXPECT_FLOAT_EQ(selector->getContentPosition().x, 120);
  begin(1, 200, 50);
  for (int i = 1; i <= 10; i++) {
    setTime(now += 0.02);
    move(1, 200 - 14.0f * float(i), 50);  // 140 pixels to the left, slowly
    root->draw();
  }
  setTime(now += 0.5);
  end(1, 60, 50);
  for (int i = 0; i < 100; i++) frame();
  EXPECT_EQ(selector->getHighlightedRow(), 2) << "140 pixels of 60-pixel rows";
  EXPECT_EQ(changes, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_FLOAT_EQ(selector->getContentPosition().x, 120 - 120) << "row 2 centred";
}

TEST_F(Selectors, ATapChoosesTheRowWithTheChoiceSound) {
  Rows rows(journal, 10);
  selector->setModel(&rows);
  guiServices().soundHook = recordSound;
  sounds.clear();
  root->draw();
  tap(130, 50);  // row 2 (nothing is selected, so the content stays at 0)
  for (int i = 0; i < 60; i++) frame();
  EXPECT_EQ(selector->getHighlightedRow(), 2);
  EXPECT_EQ(sounds, (std::vector<int>{4}));
  EXPECT_EQ(changes, (std::vector<int64_t>{2}));
  EXPECT_FLOAT_EQ(selector->getContentPosition().x, 0);
}

}  // namespace
