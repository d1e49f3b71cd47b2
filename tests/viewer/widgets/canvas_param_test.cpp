// tests/viewer/widgets/canvas_param_test.cpp - the rows a property table gets, edits through the mouse, notices and detaching.
#include "viewer/widgets/canvas_param.h"

#include "foundation/param/mutable_param.h"
#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/widgets/canvas_checkbox.h"
#include "viewer/widgets/canvas_combo.h"
#include "viewer/widgets/canvas_popup.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Builds a property panel over a table with one field for each kind of row and checks both
// directions of traffic. Clicks sent to the root go through a row's widget into the table, and
// changes made in the table come back to the row as notices. A change to the table's structure
// stops both until build() is called again. The tests look fields up by id, since rows and field
// numbers do not run in step.
struct Field {
  const char* id;
  const char* type;
  const char* name;
};
// Every kind of row, and one field that gets none.
const Field FIELDS[] = {
    {"sw", "d 0 1", "Switch"},
    {"format", "d 0 2~PPM~JPEG", "Format"},
    {"level", "d 0 100 15", "Level"},
    {"plain", "d", "Plain"},
    {"look", "s 0 0~one~~two", "Look"},
    {"ratio", "f 0 1", "Ratio"},
    {"clamped", "d 0 1~A~B~C", "Clamped"},
    {"go", "p()", "Go"},
    {"nameless", "p()", ""},
    {"hidden", "d 0 1", "Hidden"},
    {"items", "l", "Items"},
    {"top", "d 2147483647 2147483647~max~past", "Top"},
};

// Adds up all four listener lists, so a listener left in any one of them shows.
int sumOfListSizes(MutableParamInterface& m) {
  return m.onSetOrCall.size() + m.onPropAdd.size() + m.onPropRemove.size() + m.onPropChange.size();
}

// The table above in a panel at (10, 10) of the root, combos opening on the root.
struct PanelOverTable : ::testing::Test, RecordedRoot {
  PanelOverTable() {
    for (const Field& f : FIELDS)
      table.addProperty(nullptr, f.id, f.type, f.name, nullptr, std::string(f.id) == "hidden" ? PARAM_UNLISTED : 0);
    // Set before build(), so these values reach the rows when they are made. "three" is not among
    // the choices of "look", which must show it all the same.
    table.setIntById("level", 15);
    table.setStringById("look", "three");
    panel.setObject(&table);
    panel.edited = &table;
    panel.popupOwner = &root;
    panel.build();
    panel.x = panel.y = 10;
    root.add(&panel);
    const LayoutSize size = panel.getMinSize();
    panel.setSize(size.width, size.height);
    panel.draw();
  }
  int field(const char* id) { return table.findId(id); }
  template <class W>
  W* widget(const char* id) {
    // Null when the field has no row or its widget is of another class.
    return dynamic_cast<W*>(panel.rowWidget(field(id)));
  }
  void clickOn(CanvasWindow* w) {
    // Starts 1 pixel inside the widget; getOrigin() adds the widget's place to it, giving root
    // coordinates.
    CanvasPoint p{1, 1};
    w->getOrigin(p);
    root.mouseDown(p.x, p.y, 1);
    root.mouseUp(p.x, p.y, 1);
  }
  // Opens the combo's list and picks entry i.
  void pick(CanvasCombo* combo, int i) {
    clickOn(combo);
    // A fatal assertion leaves just this helper; the calling test goes on.
    ASSERT_TRUE(combo->popup && combo->popup->isOpen());
    combo->popup->draw();
    clickOn(combo->popup->getChild(i));
  }
  // Declared before the panel, so the panel is destroyed first, while the table it listens to
  // still exists.
  MutableParam table{"Table", "Settings", 1};
  CanvasParam panel;
};

TEST_F(PanelOverTable, EachFieldGetsTheRowOfItsType) {
  struct Case {
    const char* id;
    CanvasParam::RowKind kind;
    const char* shown;
  };
  // The type string decides: "d 0 1" gives a check box, a range with names a combo, and a number
  // without names plain text. A null text here means that no row is expected, while "" expects a
  // widget with an empty text.
  const Case cases[] = {
      {"sw", CanvasParam::CHECKBOX, ""},          {"format", CanvasParam::INT_COMBO, "PPM"},
      {"level", CanvasParam::READ_ONLY_TEXT, "15"}, {"plain", CanvasParam::READ_ONLY_TEXT, "0"},
      {"look", CanvasParam::STRING_COMBO, "three"}, {"ratio", CanvasParam::READ_ONLY_TEXT, "0.0"},
      {"go", CanvasParam::PROCEDURE, "Go"},       {"nameless", CanvasParam::EMPTY, ""},
      {"hidden", CanvasParam::NO_ROW, nullptr},   {"items", CanvasParam::NO_ROW, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel.rowKind(field(c.id)), c.kind) << c.id;
    if (!c.shown) {
      EXPECT_EQ(panel.rowWidget(field(c.id)), nullptr) << c.id;
      continue;
    }
    CanvasLabel* label = widget<CanvasLabel>(c.id);
    ASSERT_NE(label, nullptr) << c.id;
    EXPECT_EQ(std::string(label->text.c_str()), c.shown) << c.id;
  }
  EXPECT_NE(widget<CanvasCheckbox>("sw"), nullptr);
  EXPECT_NE(widget<CanvasCombo>("format"), nullptr);
  // The fixed rows of the table and "hidden" are unlisted: ten shown fields, two cells each.
  EXPECT_EQ(panel.childCount(), 2 * 10);
  EXPECT_FALSE(panel.rebuildPending);
}

TEST_F(PanelOverTable, NamesAreRightAlignedBesideTheirEditors) {
  // Cells come in pairs, the name at an even index and its editor right after it.
  for (int k = 0; k < panel.childCount(); k += 2) {
    const CanvasLabel* left = dynamic_cast<CanvasLabel*>(panel.getChild(k));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(panel.getChild(k)->x, panel.getChild(0)->x);
    EXPECT_EQ(panel.getChild(k)->y, panel.getChild(k + 1)->y);
  }
  const CanvasLabel* first = dynamic_cast<CanvasLabel*>(panel.getChild(0));
  EXPECT_EQ(first->text, SString("Switch"));
  EXPECT_EQ(first->horizontalAlign, 1);
  // Procedure rows: an empty left cell; a nameless one has two empty labels.
  EXPECT_EQ(dynamic_cast<CanvasLabel*>(panel.getChild(2 * 7))->text.len(), 0);
  for (int cell : {2 * 8, 2 * 8 + 1}) EXPECT_EQ(dynamic_cast<CanvasLabel*>(panel.getChild(cell))->text.len(), 0);
}

TEST_F(PanelOverTable, CombosListTheNamedPiecesWithoutEmptyOnes) {
  // The range of "format" allows 0 to 2, but it names two values, and the list has just those two.
  EXPECT_EQ(widget<CanvasCombo>("format")->entries, (std::vector<SString>{"PPM", "JPEG"}));
  EXPECT_EQ(widget<CanvasCombo>("look")->entries, (std::vector<SString>{"one", "two"}));
}

TEST_F(PanelOverTable, EditsThroughTheMouseGoIntoTheTable) {
  clickOn(widget<CanvasCheckbox>("sw"));
  EXPECT_EQ(table.getIntById("sw"), 1);
  pick(widget<CanvasCombo>("format"), 1);
  EXPECT_EQ(table.getIntById("format"), 1);
  EXPECT_EQ(widget<CanvasCombo>("format")->text, SString("JPEG"));
  // With the empty piece left out, entry 1 is "two", so the index must be taken in the filtered
  // list.
  pick(widget<CanvasCombo>("look"), 1);
  EXPECT_EQ(table.getStringById("look"), SString("two"));
  CallLog calls;
  // Added after the edits above, so the log holds the procedure call alone, with its field number.
  table.onSetOrCall.add(calls.node());
  clickOn(widget<CanvasButton>("go"));
  EXPECT_EQ(calls.arguments, std::vector<intptr_t>{field("go")});
}

TEST_F(PanelOverTable, AClampedPickShowsTheStoredValueAndAnUnchangedOneTheUsersChoice) {
  struct Case {
    int stored;
    const char* shownAfterPickingC;
  };
  // C asks for 2, which the range cuts to 1. From 0 the value changes, and the combo goes back to
  // the stored B. From 1 nothing changes, so C stays on show.
  const Case cases[] = {{0, "B"}, {1, "C"}};
  CanvasCombo* combo = widget<CanvasCombo>("clamped");
  for (const Case& c : cases) {
    table.setIntById("clamped", c.stored);
    pick(combo, 2);
    EXPECT_EQ(table.getIntById("clamped"), 1) << c.stored;
    EXPECT_EQ(combo->text, SString(c.shownAfterPickingC)) << c.stored;
  }
}

// A name past the top of the int range is the top (the sum overflowed).
TEST_F(PanelOverTable, AnEntryPastTheTopOfTheIntRangeIsTheTop) {
  table.setIntById("top", 2147483647);
  pick(widget<CanvasCombo>("top"), 1);
  EXPECT_EQ(table.getIntById("top"), 2147483647);
}

TEST_F(PanelOverTable, ValueNoticesReshowTheirRowOnly) {
  recorder.take();
  const int before = recorder.refreshes;
  table.setIntById("sw", 1);
  EXPECT_TRUE(widget<CanvasCheckbox>("sw")->ticked);
  table.setIntById("format", 1);
  EXPECT_EQ(widget<CanvasCombo>("format")->text, SString("JPEG"));
  EXPECT_GT(recorder.refreshes, before);
  const int afterRows = recorder.refreshes;
  // "hidden" has no row and 999 is no field; both notices must pass without a redraw.
  panel.fieldChanged(field("hidden"));
  panel.fieldChanged(999);
  EXPECT_EQ(recorder.refreshes, afterRows);
}

TEST_F(PanelOverTable, AStructureNoticeHoldsEditsUntilTheNextBuild) {
  table.addProperty(nullptr, "late", "d 0 1", "Late");
  EXPECT_TRUE(panel.rebuildPending);
  // Neither direction works now: the click does not reach the table, and the table's new value
  // does not reach the combo.
  clickOn(widget<CanvasCheckbox>("sw"));
  table.setIntById("format", 1);
  EXPECT_EQ(table.getIntById("sw"), 0);
  EXPECT_EQ(widget<CanvasCombo>("format")->text, SString("PPM"));
  // The rebuild reads the table afresh, so the value set in the meantime appears along with the
  // new row.
  panel.build();
  EXPECT_FALSE(panel.rebuildPending);
  EXPECT_EQ(panel.rowKind(field("late")), CanvasParam::CHECKBOX);
  EXPECT_EQ(widget<CanvasCombo>("format")->text, SString("JPEG"));
}

TEST_F(PanelOverTable, ANewObjectOrTheEndOfThePanelLeavesNoListenerBehind) {
  const int empty = 0;
  // One panel accounts for four listeners, so two panels on the same table make eight.
  EXPECT_EQ(sumOfListSizes(table), 4);
  MutableParam other;
  panel.setObject(&other);
  EXPECT_EQ(sumOfListSizes(table), empty);
  EXPECT_EQ(sumOfListSizes(other), 4);
  {
    CanvasParam brief;
    brief.setObject(&other);
    EXPECT_EQ(sumOfListSizes(other), 8);
  }
  EXPECT_EQ(sumOfListSizes(other), 4);
  other.setInt(0, 1);  // must not reach the freed panel
  // The table is a local of this test and goes before the fixture's panel, so the panel is
  // detached here.
  panel.setObject(nullptr);
  EXPECT_EQ(sumOfListSizes(other), empty);
}

TEST(CanvasParamEmpty, ANewPanelHasNoRowsAndBuildsNothingWithoutAnObject) {
  CanvasParam panel;
  EXPECT_FALSE(panel.rebuildPending);
  EXPECT_EQ(panel.columns, 2);
  panel.build();
  EXPECT_EQ(panel.childCount(), 0);
  // With no object and no rows these calls have nothing to work on; the test passes if they
  // return.
  panel.refreshField(0);
  panel.applyField(0);
}

}  // namespace
