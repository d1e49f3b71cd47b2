// tests/desktop/scriptgui/decor_table_test.cpp - GUI.newList: rows from items, built-in and script-built cells, taps and highlights.
#include "desktop/scriptgui/decor_table.h"

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/scene/model_cache.h"
#include "desktop/scene/model_loader.h"
#include "desktop/scriptgui/model_image.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "sim/population/creature.h"
#include "tests/desktop/render/window_pixels.h"
#include "tests/desktop/scriptgui/script_gui_fixture.h"
#include <string>

namespace {

// Scripts build a list through run(), list() and cell() make the table build its rows, and the row
// functions report through Simulator.print, which printed() reads back. The model cache is set up
// because some rows show creatures.
class DecorTableTest : public ScriptGUITest {
 protected:
  void SetUp() override {
    ScriptGUITest::SetUp();
    window.begin();
    ModelCache::clear();
    ModelCache::setModelDirectory(std::string(ZYLO_DATA_DIR) + "/desktop/meshes/");
    ModelCache::addLoader(ModelLoader::loadFromFile);
  }
  // The script GUI goes first, as its pictures may use cached models. Then the cache is emptied
  // and its directory reset, since it is reached through static calls and would carry over into
  // other tests. The window, begun before the cache was filled, ends last.
  void TearDown() override {
    ScriptGUITest::TearDown();
    ModelCache::purgeUnused();
    ModelCache::clear();
    ModelCache::setModelDirectory("");
    clipReset();
    window.end();
  }
  // The list l, 200 x 200, with its window of cells built.
  DecorTable* list() {
    auto* table = static_cast<DecorTable*>(element("l")->control);
    table->setRect(0, 0, 200, 200);
    // The first layout applies the size, updateWindow builds the cells for the rows in view, and
    // the second layout places those new cells. Building a cell can run the script's row
    // functions, so calling list() or cell() may print lines or change the list.
    table->layoutIfNeeded();
    table->updateWindow();
    table->layoutIfNeeded();
    return table;
  }
  // Gives null, with a failed expectation but no stop, when the row has no cell, so callers that
  // use the result further should assert it. The layout here is also what lets a row's item_layout
  // function run.
  DecorTable::Cell* cell(int row) {
    auto* c = static_cast<DecorTable::Cell*>(list()->builtCell(row));
    EXPECT_TRUE(c) << "row " << row;
    if (c) c->layoutIfNeeded();  // as drawing the row would
    return c;
  }

  WindowPixels window;
};

// Inside a row function GUI means the row's own registry, not the top level. showRow creates its
// label only if the row has none and prints "made" just then, which tells a new cell from a reused
// one. growRow stops at three items, as each added item brings a reload that calls it again.
// dropList and fieldAndDrop allow for a null owner, since a row may be built after the list has
// been removed.
const char* const events =
    "function onGUIEvent(e, arg) { Simulator.print(e.name + \" \" + arg); }\n"
    "function p(x) { Simulator.print(x); }\n"
    "function showRow(owner, row) {\n"
    "  if (GUI.get(\"t\") == null) { GUI.newLabel(\"t\", \"\"); Simulator.print(\"made \" + row); }\n"
    "  GUI.get(\"t\").text = \"row \" + row;\n"
    "}\n"
    "function placeRow(owner) { var r = GUI.rect; Simulator.print(\"rect \" + r.width + \" \" + r.height); }\n"
    // References made by the show's own code stay valid after the statement that set them.
    "function useRows(l) { l.item_display = function showRow; l.item_layout = function placeRow; }\n"
    "function itemFor(i) { return \"item\" + i; }\n"
    "function useItems(l) { l.items = function itemFor; }\n"
    "function growRow(owner, row) { if (owner.item_count < 3) owner.addItem(\"more\"); }\n"
    "function useGrowing(l) { l.item_display = function growRow; }\n"
    "function dropList(owner, row) { if (owner != null) owner.gui.removeElement(owner); }\n"
    "function useDropping(l) { l.item_display = function dropList; }\n"
    "function fieldAndDrop(owner, row) {\n"
    "  GUI.newTextField(\"f\", \"x\"); if (owner != null) owner.gui.removeElement(owner);\n"
    "}\n"
    "function useFieldAndDrop(l) { l.item_display = function fieldAndDrop; }\n"
    "function clearRow(owner, row) { GUI.newLabel(\"t\", \"\"); GUI.newLabel(\"u\", \"\"); GUI.removeAll(); }\n"
    "function useClearing(l) { l.item_display = function clearRow; }\n";

TEST_F(DecorTableTest, ItemsGiveRowsOfTextsAndPictures) {
  start(events);
  run("var l = GUI.newList(\"l\"); l.row_height = 40; p(l.item_count); p(l.items.size);");
  EXPECT_EQ(printed(), (Lines{"0", "0"}));
  // addItem returns the index of the new row, hence 0 to 3 before the count of 4. An item is
  // either a text or a pair of text and picture.
  run("var l = GUI.get(\"l\"); p(l.addItem(\"a\")); p(l.addItem([\"b\", \"pic\"]));"
      "p(l.addItem([\"c\", \"creature:%2F%2F0%0Ap%3A%0A\"])); p(l.addItem([\"d\", \"creatureshadow:%2F%2F0%0Ap%3A%0A\"]));"
      "p(l.item_count);");
  EXPECT_EQ(printed(), (Lines{"0", "1", "2", "3", "4"}));
  struct Case {
    const char* text;
    bool image, model, shadow;
  };
  // The picture's text chooses the control: a plain name gives a GUIImage, the prefix "creature:"
  // a ModelImage, and "creatureshadow:" a ModelImage with its shadow flag set. A lone text gives
  // no picture.
  const Case rows[] = {{"a", false, false, false}, {"b", true, false, false}, {"c", false, true, false},
                       {"d", false, true, true}};
  for (int i = 0; i < 4; i++) {
    const Case& c = rows[i];
    DecorTable::Cell* built = cell(i);
    ASSERT_TRUE(built && built->label);
    EXPECT_EQ(built->label->getText(), c.text);
    EXPECT_EQ(dynamic_cast<GUIImage*>(built->picture) != nullptr, c.image) << c.text;
    auto* body = dynamic_cast<ModelImage*>(built->picture);
    EXPECT_EQ(body != nullptr, c.model) << c.text;
    if (body) {
      EXPECT_TRUE(body->getCreature()) << c.text << log.text();
      EXPECT_EQ(body->shadow, c.shadow) << c.text;
    }
  }
  // Vertical rows: the picture is the square at the left, the text beside it.
  const float h = cell(1)->getHeight();
  EXPECT_EQ(cell(1)->picture->getRect().width, h);
  EXPECT_EQ(cell(1)->label->getRect().x, h);
  // Items and their edits.
  run("var l = GUI.get(\"l\"); p(l.insertItem(1, \"x\")); l.setItem(0, \"y\"); l.removeItem(4); p(l.getItem(1));"
      "p(l.item_count); l.removeAllItems(); p(l.item_count);");
  EXPECT_EQ(printed(), (Lines{"1", "x", "4", "0"}));
}

TEST_F(DecorTableTest, AnItemFunctionGivesTheRowsOnceTheCountIsSet) {
  start(events);
  // With a function as items there is no stored list to extend, so addItem adds nothing and
  // returns -1. The number of rows comes from item_count alone, and getItem(2) is the function's
  // answer for 2.
  run("var l = GUI.newList(\"l\"); useItems(l); p(l.addItem(\"ignored\")); l.item_count = 3;"
      "p(l.item_count); p(l.getItem(2));");
  EXPECT_EQ(printed(), (Lines{"-1", "3", "item2"}));
  EXPECT_EQ(cell(1)->label->getText(), "item1");
}

TEST_F(DecorTableTest, TapsTellWhetherTheRowWasSelectedAndHighlightsFollowTheStyle) {
  start(events);
  run("var l = GUI.newList(\"l\"); l.addItem(\"a\"); l.addItem(\"b\");");
  DecorTable* table = list();
  table->selected(1, cell(1), true);
  table->selected(0, cell(0), false);
  EXPECT_EQ(printed(), Lines{}) << "on a later frame";
  // Taps are queued rather than sent at once, and the queue delivers them in the order they were
  // made.
  guiRunCalls();
  EXPECT_EQ(printed(), (Lines{"l 1", "l 0"}));
  struct Case {
    int style;
    bool on;
    uint32_t colour;
  };
  // Highlighting changes only the alpha in the top byte: 0x88 when on, 0 when off. Style 1 leaves
  // it at 0 even when on, so such a list shows no highlight.
  const Case cases[] = {{0, true, 0x88ff0000}, {0, false, 0x00ff0000}, {1, true, 0x00ff0000}};
  for (const Case& c : cases) {
    run("GUI.get(\"l\").style = " + std::to_string(c.style) + ";");
    table->highlight(0, cell(0), c.on);
    EXPECT_EQ(cell(0)->color, c.colour) << c.style << " " << c.on;
  }
  // A selected row keeps its look when its cell is built again.
  run("GUI.get(\"l\").style = 0; GUI.get(\"l\").selected = 1; p(GUI.get(\"l\").selected);");
  EXPECT_EQ(printed(), (Lines{"1"}));
  EXPECT_EQ(cell(1)->color, DecorTable::HIGHLIGHT_COLOR);
  EXPECT_EQ(cell(0)->color, DecorTable::PLAIN_COLOR);
}

TEST_F(DecorTableTest, ScriptBuiltRowsHaveRegistriesOfTheirOwn) {
  start(events);
  // The functions are set before the items are added, and no row is built until cell() updates the
  // window, so each row is built by showRow from the start.
  run("var l = GUI.newList(\"l\"); l.row_height = 40; useRows(l); l.addItem(0); l.addItem(0);");
  DecorTable::Cell* first = cell(0);
  DecorTable::Cell* second = cell(1);
  ASSERT_TRUE(first && second && first->context && second->context);
  EXPECT_NE(first->context.get(), second->context.get());
  ScriptGUIElement* a = first->context->find(SString("t"));
  ScriptGUIElement* b = second->context->find(SString("t"));
  ASSERT_TRUE(a && b) << "the same name in both rows";
  EXPECT_NE(a, b);
  // GUI.newLabel ran inside the row functions, so the labels were entered in the rows' registries
  // and the root knows nothing of them.
  EXPECT_FALSE(gui->getRootContext().find(SString("t"))) << "nothing at the top level";
  EXPECT_EQ(first->context->owner, element("l"));
  EXPECT_EQ(second->context->ownerItem, 1);
  Lines lines = printed();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "made 0"), lines.end());
  ASSERT_EQ(first->getWidth(), 200);
  ASSERT_EQ(first->getHeight(), 40);
  const std::string area = "rect 200.0 40.0";
  EXPECT_NE(std::find(lines.begin(), lines.end(), area), lines.end()) << "GUI.rect is the row's area";
  // A cell reused for another row keeps its elements and learns the row.
  DecorTable* table = list();
  // Two rows and three more make row 4 the last one. The cell is fetched again afterwards, because
  // adding items reloads the table and the earlier pointers may be out of date.
  run("GUI.get(\"l\").addItem(0); GUI.get(\"l\").addItem(0); GUI.get(\"l\").addItem(0);");
  DecorTable::Cell* reused = cell(0);
  ScriptGUIElement* kept = reused->context->find(SString("t"));
  // Hands the table a used cell for row 4 directly, as scrolling would. The same cell must come
  // back with its registry intact: showRow finds the existing label and only changes its text, so
  // the registry still holds one element.
  ASSERT_EQ(table->cell(reused, 4, table), reused);
  EXPECT_EQ(reused->context->ownerItem, 4);
  EXPECT_EQ(reused->context->find(SString("t")), kept);
  EXPECT_EQ(reused->context->size(), 1);
  EXPECT_EQ(static_cast<GUILabel*>(kept->control)->getText(), "row 4");
  // getItemGUI gives the script the registry of one row. Row 1 was not touched by the reuse above,
  // so its element still names item 1.
  run("p(GUI.get(\"l\").getItemGUI(1).get(\"t\").gui_owner_item);");
  EXPECT_EQ(printed().back(), "1");
}

// A display function that changes its own list: the table is building its
// cells, so the reload waits for the next frame instead of freeing them.
TEST_F(DecorTableTest, ARowThatAddsItemsReloadsTheListOnTheNextFrame) {
  start(events);
  run("var l = GUI.newList(\"l\"); l.row_height = 40; useGrowing(l); l.addItem(\"a\");");
  DecorTable* table = list();
  EXPECT_EQ(table->count(), 2) << "one item added while the row was built";
  // The table's own count() already includes the new item, while the base class still has the
  // count from its last load. They agree again only after the queued reload.
  EXPECT_EQ(table->GUICellBased::count(), 1) << "not reloaded yet";
  // Each pass reloads, builds the rows and lets growRow add at most up to the limit: 2 items after
  // the first build, 3 after the second. The second run of the queue loads the third row, and
  // growRow then adds no more.
  guiRunCalls();
  table = list();
  guiRunCalls();
  table = list();
  EXPECT_EQ(table->count(), 3);
  EXPECT_EQ(table->GUICellBased::count(), 3);
  EXPECT_TRUE(table->builtCell(2));
}

TEST_F(DecorTableTest, RemoveAllInARowFunctionClearsOnlyThatRow) {
  start(events);
  run("GUI.newLabel(\"keep\", \"\"); var l = GUI.newList(\"l\"); l.row_height = 40; useClearing(l); l.addItem(0);");
  DecorTable::Cell* row = cell(0);
  ASSERT_TRUE(row && row->context);
  // clearRow made two labels before GUI.removeAll, so an empty registry and a cell without
  // children show that both were removed, while "keep" and the list at the top level remain.
  EXPECT_EQ(row->context->size(), 0);
  EXPECT_TRUE(row->getChildren().empty());
  EXPECT_TRUE(gui->getRootContext().find(SString("keep")));
  EXPECT_EQ(element("l")->control, list()) << "the list itself stays";
}

// A row function that removes its own list: the window update that called it
// still runs on the table, so the table lives until the next frame.
TEST_F(DecorTableTest, ARowThatRemovesItsListKeepsTheTableUntilTheNextFrame) {
  start(events);
  run("var l = GUI.newList(\"l\"); l.row_height = 40; useDropping(l); l.addItem(\"a\"); l.addItem(\"b\");");
  // The pointer is taken first and the steps of list() are done by hand, since the element "l"
  // cannot be looked up again once the first row has removed it.
  auto* table = static_cast<DecorTable*>(element("l")->control);
  table->setRect(0, 0, 200, 200);
  table->layoutIfNeeded();
  table->updateWindow();  // builds the rows, the first removes the list
  EXPECT_FALSE(gui->getRootContext().find(SString("l")));
  EXPECT_EQ(table->getRefCount(), 1) << "only the frame's hold is left";
  EXPECT_EQ(guiQueuedCallCount(), 1) << "one hold for both rows' calls";
  EXPECT_EQ(table->getParent(), nullptr);
  EXPECT_TRUE(table->builtCell(1)) << "the update finished on the living table";
  // The table has no parent now, but layout must still work on it as long as it is held. After
  // guiRunCalls the pointer is dead.
  table->layoutIfNeeded();
  guiRunCalls();  // the hold goes, and the table with it
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

// The held table's text fields use the font the ScriptGUI owns: when the
// ScriptGUI goes before the next frame, it takes the held table along first.
TEST_F(DecorTableTest, AHeldTableGoesWithItsScriptGUI) {
  start(events);
  run("var l = GUI.newList(\"l\"); l.row_height = 40; useFieldAndDrop(l); l.addItem(\"a\");");
  auto* table = static_cast<DecorTable*>(element("l")->control);
  table->setRect(0, 0, 200, 200);
  table->layoutIfNeeded();
  table->updateWindow();
  auto* row = static_cast<DecorTable::Cell*>(table->builtCell(0));
  ASSERT_TRUE(row && row->context);
  ScriptGUIElement* field = row->context->find(SString("f"));
  ASSERT_TRUE(field) << log.text();
  // The script value outlives the element and can be asked whether the element still exists, which
  // the raw field pointer could not answer after the reset.
  const ExtValue fieldValue(field->makeValue());
  ASSERT_EQ(guiQueuedCallCount(), 1) << "the table is held";
  // The hold is still queued here, so the ScriptGUI must release the table itself before its font
  // goes. The empty queue below shows that no hold is left to run later.
  gui.reset();
  EXPECT_EQ(ScriptGUIElement::fromValue(fieldValue), nullptr) << "the row's field went with the table";
  EXPECT_EQ(guiQueuedCallCount(), 0);
  guiRunCalls();
}

}  // namespace
