// tests/desktop/scriptgui/script_gui_element_test.cpp - GUIElement members as a show uses them: names, looks, geometry, drawings and moves.
#include "desktop/scriptgui/script_gui_element.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/controls/gui_scroll.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/scriptgui/script_gui_fixture.h"
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives GUI elements from script and checks the native controls behind them. A test calls start()
// to load a show with these two functions, then run() to execute statements inside it, and reads
// results from the control fields or from what p printed. Each run() compiles a code object of its
// own, so later statements fetch elements again with GUI.get. printed() hands over just the lines
// logged since its last call, so the order of run() and printed() matters. The last test draws
// into a window and compares pixels instead.
const char* const helpers =
    "function p(x) { Simulator.print(x); }\n"
    "function onGUIEvent(e, arg) {}\n";

class GUIElementTest : public ScriptGUITest {
 protected:
  // The cast is unchecked, so the name must belong to a button. element() reports an unknown name
  // but still returns null, which this would dereference.
  GUIButton* button(const char* name) { return static_cast<GUIButton*>(element(name)->control); }
};

TEST_F(GUIElementTest, TheTableListsEveryMemberInOrderWithItsReadOnlyOnes) {
  // The position in this list is the table index, so a member inserted in the middle shifts all
  // those after it. setAutolayout holds two entries, 32 and 33; it is called in two forms in the
  // autolayout test.
  const std::vector<std::string> ids = {
      "name", "text", "image", "tex_margin", "border_margin", "bgcolor", "fgcolor", "align", "valign", "x", "y",
      "width", "height", "tooltip", "row_height", "addItem", "insertItem", "getItem", "setItem", "getItemRect",
      "getItemGUI", "removeItem", "removeAllItems", "items", "item_count", "item_display", "item_layout", "rect",
      "absolute_rect", "setRect", "setPos", "transform", "setAutolayout", "setAutolayout", "minimal_rect", "font", "selected",
      "data", "mode", "enabled", "autorepeat", "style", "feedback", "userdata", "visible", "addTo",
      "scrollIntoView", "scroll_x", "scroll_y", "scroll_w", "scroll_h", "page_w", "page_h", "focus", "edit",
      "orient", "min", "max", "animSetBegin", "animSetEnd", "startAnimation", "gui_owner", "gui_owner_item", "gui"};
  const std::vector<std::string> readOnly = {"minimal_rect", "orient", "gui_owner", "gui_owner_item", "gui"};
  Param& table = ScriptGUIElement::getStaticParam();
  // Stops here on a different count, before the loop indexes the table up to 63. A new member
  // means changing ids and both 64s together.
  ASSERT_EQ(table.getPropCount(), 64);
  for (int i = 0; i < 64; i++) {
    EXPECT_EQ(table.getId(i), ids[i]) << i;
    // Checked both ways: a listed member must carry the flag, and an unlisted one must not.
    const bool ro = std::find(readOnly.begin(), readOnly.end(), ids[i]) != readOnly.end();
    EXPECT_EQ((table.getFlags(i) & PARAM_READONLY) != 0, ro) << ids[i];
  }
}

TEST_F(GUIElementTest, RenamingKeepsNamesUniqueInTheContext) {
  start(helpers);
  run("GUI.newLabel(\"a\", \"\"); GUI.newLabel(\"b\", \"\"); GUI.newLabel(\"b2\", \"\");");
  struct Case {
    const char* rename;
    const char* expected;
  };
  // The cases build on each other, each renaming the element under the name the previous one left:
  // a, then b3, then c, then _. For "b" the suffix counts up past b2, which is taken, to b3.
  const Case cases[] = {
      {"GUI.get(\"a\").name = \"a\";", "a"},    // its own name: unchanged
      {"GUI.get(\"a\").name = \"b\";", "b3"},   // b and b2 are taken
      {"GUI.get(\"b3\").name = \"c\";", "c"},   // a free name
      {"GUI.get(\"c\").name = \"_\";", "_"},
  };
  for (const Case& c : cases) {
    run(c.rename);
    EXPECT_TRUE(gui->getRootContext().find(SString(c.expected))) << c.rename << "\n" << log.text();
  }
  // Still three after four assignments, so no entry stays behind under an old name such as a or
  // b3.
  EXPECT_EQ(gui->getRootContext().size(), 3);
}

TEST_F(GUIElementTest, FontAndModeReadZeroAndModesAreClampedPerKind) {
  start(helpers);
  // The setters accept 3 and 4, yet reading gives 0 for both, so a script cannot read these values
  // back. The effect of mode has to be checked on the control itself.
  run("var d = GUI.newDrawing(\"d\"); var i = GUI.newImage(\"i\", \"\");"
      "d.font = 3; d.mode = 4; p(d.font); p(d.mode);");
  EXPECT_EQ(printed(), (Lines{"0", "0"}));
  auto* drawing = static_cast<GUIPolygon*>(element("d")->control);
  auto* image = static_cast<GUIImage*>(element("i")->control);
  struct Case {
    const char* statement;
    int drawingPrimitive;
    int imageMode;
  };
  // The same number means different things per kind, and so do the limits. 9 and 7 lie above the
  // ranges and end at GL_POINTS and TILED, -1 ends at the first mode of each, and 2 and 1 are in
  // range and taken as they are.
  const Case cases[] = {
      {"GUI.get(\"d\").mode = 9; GUI.get(\"i\").mode = 7;", GL_POINTS, GUIImage::TILED},
      {"GUI.get(\"d\").mode = -1; GUI.get(\"i\").mode = -1;", GL_LINE_STRIP, GUIImage::STRETCHED},
      {"GUI.get(\"d\").mode = 2; GUI.get(\"i\").mode = 1;", GL_LINES, GUIImage::NINE_PART},
  };
  for (const Case& c : cases) {
    run(c.statement);
    EXPECT_EQ(drawing->primitive, c.drawingPrimitive) << c.statement;
    EXPECT_EQ(image->mode, c.imageMode) << c.statement;
  }
}

TEST_F(GUIElementTest, DrawingDataTakesItemsInPairs) {
  start(helpers);
  run("GUI.newDrawing(\"d\");");
  auto* drawing = static_cast<GUIPolygon*>(element("d")->control);
  struct Case {
    const char* data;
    std::vector<Vec2f> vertices;
  };
  // Items are read as x, y pairs, and null counts as 0: [null, 5, 6.5, null] gives (0, 5) and
  // (6.5, 0).
  const Case cases[] = {
      {"[1, 2, 3, 4]", {{1, 2}, {3, 4}}},
      {"[1, 2, 3]", {{1, 2}}},                 // an odd last item is left out
      {"[null, 5, 6.5, null]", {{0, 5}, {6.5f, 0}}},
      {"[]", {}},
  };
  for (const Case& c : cases) {
    run(std::string("GUI.get(\"d\").data = ") + c.data + ";");
    // A wrong size ends the test here, before the loop reads past the shorter list.
    ASSERT_EQ(drawing->vertices.size(), c.vertices.size()) << c.data;
    for (size_t i = 0; i < c.vertices.size(); i++) {
      EXPECT_EQ(drawing->vertices[i].x, c.vertices[i].x) << c.data;
      EXPECT_EQ(drawing->vertices[i].y, c.vertices[i].y) << c.data;
    }
  }
  // The [] case just before left the drawing empty, hence the expected 0.
  run("GUI.get(\"d\").data = 7;");
  EXPECT_EQ(drawing->vertices.size(), 0u) << "no Vector: unchanged";
}

TEST_F(GUIElementTest, AutolayoutTakesEightNumbersOrFactorsThenOffsetsAsRectangles) {
  start(helpers);
  // The first four numbers are offsets and the last four are factors of the parent's size, both in
  // the order x, y, width, height. In the 200 by 100 group, y is 6 + 0.5 x 100 = 56, width is -10
  // + 1 x 200 = 190 and height is -12 + 0.5 x 100 = 38.
  run("var g = GUI.newGroup(\"g\"); g.setRect(0, 0, 200, 100); var c = GUI.newGroup(\"c\"); c.addTo(g);"
      "c.setAutolayout(5, 6, -10, -12, 0, 0.5, 1, 0.5);");
  GUIControl* c = element("c")->control;
  GUIControl* g = element("g")->control;
  // The parent's layout applies the factors and offsets, so it has to run before the child's
  // rectangle is read.
  g->layoutIfNeeded();
  EXPECT_EQ(c->getRect().x, 5);
  EXPECT_EQ(c->getRect().y, 56);
  EXPECT_EQ(c->getRect().width, 190);
  EXPECT_EQ(c->getRect().height, 38);
  // With rectangles the order is reversed, factors first: x is 0.5 x 200 + 1 = 101 and width is
  // 0.5 x 200 + 3 = 103.
  run("GUI.get(\"c\").setAutolayout(Rectangle.newFromXYWH(0.5, 0, 0.5, 1), Rectangle.newFromXYWH(1, 2, 3, 4));");
  g->layoutIfNeeded();
  EXPECT_EQ(c->getRect().x, 101);
  EXPECT_EQ(c->getRect().y, 2);
  EXPECT_EQ(c->getRect().width, 103);
  EXPECT_EQ(c->getRect().height, 104);
  run("GUI.get(\"c\").setAutolayout(3, Rectangle.newFromXYWH(1, 2, 3, 4));");
  EXPECT_TRUE(log.has("GUIElement", "setAutolayout", LOG_ERROR));
  // Laid out again so that a half-accepted setting would show up in the rectangle.
  g->layoutIfNeeded();
  EXPECT_EQ(c->getRect().x, 101) << "unchanged";
}

TEST_F(GUIElementTest, TheButtonLookFollowsStyleSelectionAndBackground) {
  start(helpers);
  run("var b = GUI.newButton(\"b\", \"OK\"); b.bgcolor = 0xff123456;");
  GUIButton* look = button("b");
  // References into the button's own states, so the checks after each later statement see the
  // rebuilt look without fetching it again.
  const GUIButtonState& normal = look->states[GUIButton::NORMAL];
  const GUIButtonState& pressed = look->states[GUIButton::PRESSED];
  // The look keeps the red, green and blue of bgcolor but puts its own alpha 0xcc in place of
  // 0xff.
  EXPECT_EQ(normal.backgroundColour, 0xcc123456u);
  EXPECT_EQ(pressed.backgroundColour, 0xcc770000u);
  EXPECT_EQ(normal.labelColour, 0xff000000u);
  EXPECT_EQ(pressed.labelColour, 0xffffffffu);
  EXPECT_EQ(look->background.mode, GUIImage::NINE_PART);
  EXPECT_EQ(look->background.texScale.x, 1);

  run("GUI.get(\"b\").selected = 1;");
  EXPECT_EQ(normal.labelColour, 0xffffffffu);
  EXPECT_EQ(pressed.labelColour, 0xffffffffu);
  EXPECT_EQ(pressed.backgroundColour, 0xccff0000u);
  EXPECT_EQ(normal.backgroundColour >> 24, 0xccu);
  EXPECT_EQ(look->background.texScale.x, -1) << "drawn turned by half a turn";
  run("p(GUI.get(\"b\").selected);");
  EXPECT_EQ(printed(), Lines{"1"});

  // The button is still selected here, which is why the label stays white while both backgrounds
  // and the texture go.
  run("GUI.get(\"b\").style = 1;");
  EXPECT_EQ(normal.backgroundColour, 0u);
  EXPECT_EQ(pressed.backgroundColour, 0u);
  EXPECT_EQ(normal.labelColour, 0xffffffffu);
  EXPECT_EQ(look->label.marginLeft, 0);
  EXPECT_EQ(look->background.mode, GUIImage::STRETCHED);
  EXPECT_FALSE(normal.texture.texture);

  // A hand-set colour serves as a marker: a rebuild would put the white label colour back over
  // this green.
  look->states[GUIButton::NORMAL].labelColour = 0xff00ff00;
  run("GUI.get(\"b\").style = 1;");
  EXPECT_EQ(normal.labelColour, 0xff00ff00u) << "the same style rebuilds nothing";
}

TEST_F(GUIElementTest, KindsWithoutAMemberReadItsNeutralValue) {
  start(helpers);
  // Reading a member that a kind lacks gives a value and no script error: null for objects, -1 for
  // the owner item, 0 for selected. A button without a picture also reads null.
  run("var l = GUI.newLabel(\"l\", \"x\"); var b = GUI.newButton(\"b\", \"\");"
      "p(l.gui_owner); p(l.gui_owner_item); p(l.selected); p(l.image); p(b.image); p(l.data);"
      "p(l.getItem(0)); p(typeof(l.gui));");
  EXPECT_EQ(printed(), (Lines{"null", "-1", "0", "null", "null", "null", "null", "GUIContext"}))
      << log.text();
}

TEST_F(GUIElementTest, StyleAndUserdataAreTheElementsOwnValues) {
  start(helpers);
  // A label just stores its style number, whereas a text field also turns it into a border colour,
  // which goes back when style returns to 0.
  run("var l = GUI.newLabel(\"l\", \"\"); l.style = 3; l.userdata = [1, \"two\"]; p(l.style); p(l.userdata[1]);"
      "var f = GUI.newTextField(\"f\", \"\"); f.style = 1;");
  EXPECT_EQ(printed(), (Lines{"3", "two"})) << log.text();
  EXPECT_EQ(element("l")->style, 3);
  EXPECT_EQ(static_cast<GUITextField*>(element("f")->control)->background.color2, 0xffffffffu) << "bright border";
  run("GUI.get(\"f\").style = 0;");
  EXPECT_EQ(static_cast<GUITextField*>(element("f")->control)->background.color2, 0xff000000u);
}

TEST_F(GUIElementTest, GeometryMembersMoveTheControl) {
  start(helpers);
  // The child ends at 5, 2 with size 50 by 70 inside a parent at 30, 40, so its absolute position
  // is 35, 42. Setting the absolute rectangle to 130, 140 subtracts the parent again and gives
  // 100, 100. Assigning 5 as a rectangle or transform changes nothing, so x stays 100.
  run("var g = GUI.newGroup(\"g\"); g.setPos(30, 40); var c = GUI.newGroup(\"c\"); c.addTo(g);"
      "c.setRect(1, 2, 50, 60); c.x = 5; c.height = 70;"
      "var r = c.absolute_rect; p(\"\" + r.x + \" \" + r.y + \" \" + r.width + \" \" + r.height);"
      "c.absolute_rect = Rectangle.newFromXYWH(130, 140, 10, 20);"
      "r = c.rect; p(\"\" + r.x + \" \" + r.y + \" \" + r.width + \" \" + r.height);"
      "c.rect = 5; c.transform = 5; p(c.x);");
  EXPECT_EQ(printed(), (Lines{"35.0 42.0 50.0 70.0", "100.0 100.0 10.0 20.0", "100.0"})) << log.text();
}

TEST_F(GUIElementTest, AddToRefusesCyclesAndKeepsANamesakeThatHoldsTheParent) {
  start(helpers);
  // Both later calls would make outer its own ancestor, so they are refused with an error and
  // outer stays directly under the root group.
  run("var outer = GUI.newGroup(\"outer\"); var inner = GUI.newGroup(\"inner\"); inner.addTo(outer);"
      "outer.addTo(inner); outer.addTo(outer);");
  EXPECT_EQ(element("outer")->control->getParent(), &gui->getGroup()) << log.text();
  EXPECT_TRUE(log.has("GUIElement", "addTo", LOG_ERROR));

  // An item's context names its own "g", which then moves under the root's "g".
  GUIControl cell;
  // A second context with names of its own. The cell is declared before it and so outlives it.
  ScriptGUIContext item(gui.get(), &cell);
  {
    // While this scope lives, GUI.newGroup creates in the item's context, so the next "g" outside
    // the block does not clash with this one.
    CurrentContextScope scope(item);
    run("GUI.newGroup(\"g\");");
  }
  run("GUI.newGroup(\"g\");");
  ScriptGUIElement* parent = gui->getRootContext().find(SString("g"));
  ScriptGUIElement* moved = item.find(SString("g"));
  ASSERT_TRUE(parent && moved);
  // Moving brings the element into the parent's context, where "g" is the parent itself. Replacing
  // that namesake would remove the very element being added to, so the moved one becomes g2.
  ASSERT_TRUE(moved->addTo(parent));
  EXPECT_EQ(gui->getRootContext().find(SString("g")), parent) << "the parent stays";
  EXPECT_EQ(gui->getRootContext().find(SString("g2")), moved);
  EXPECT_EQ(moved->context, &gui->getRootContext());
  EXPECT_EQ(moved->control->getParent(), parent->control);
  EXPECT_EQ(item.size(), 0);

  // A namesake elsewhere in the parent's context is replaced.
  {
    CurrentContextScope scope(item);
    run("GUI.newLabel(\"inner\", \"\");");
  }
  ScriptGUIElement* label = item.find(SString("inner"));
  // The root's "inner" is the group made at the start and does not hold the new parent, so here
  // the newcomer takes over the name.
  ASSERT_TRUE(label->addTo(parent));
  EXPECT_EQ(gui->getRootContext().find(SString("inner")), label);
}

TEST_F(GUIElementTest, ElementsAddedToAScrollAreaGoIntoItsContent) {
  start(helpers);
  run("var s = GUI.newScroll(\"s\"); var m = GUI.newBubble(\"m\", \"hi\"); GUI.newLabel(\"l\", \"\").addTo(s);"
      "m.addTo(s);");
  auto* scroll = static_cast<GUIScroll*>(element("s")->control);
  // The script names the scroll area, but the parent is its content control, one level deeper.
  EXPECT_EQ(element("l")->control->getParent(), scroll->getContent());
  GUIControl* bubble = element("m")->control;
  EXPECT_TRUE(bubble->anchored);
  EXPECT_EQ(bubble->anchorFactor[2], 1);
  EXPECT_EQ(bubble->anchorFactor[0], 0);
}

TEST_F(GUIElementTest, AButtonShowsAnotherElementAsItsPictureUntilThatOneGoes) {
  start(helpers);
  run("var b = GUI.newButton(\"b\", \"\"); var i = GUI.newImage(\"i\", \"\"); b.image = i; p(b.image.name);");
  EXPECT_EQ(printed(), Lines{"i"}) << log.text();
  GUIButton* look = button("b");
  // The button points at the image element's own control and not at a copy, so that element's
  // removal has to reset content.
  EXPECT_EQ(look->content, element("i")->control);
  run("GUI.removeElement(\"i\"); p(GUI.get(\"b\").image);");
  EXPECT_EQ(printed(), Lines{"null"});
  EXPECT_EQ(look->content, &look->icon) << "the button's own icon again";
  // Laying out now, with the image gone, exercises the fallback to the icon.
  look->layoutChildren();
  run("GUI.get(\"b\").image = GUI.get(\"b\");");
  EXPECT_EQ(look->content, &look->icon) << "a button cannot be its own picture";
  run("GUI.get(\"b\").image = GUI.top_left;");
  EXPECT_EQ(look->content, &look->icon) << "nor show an edge group";
  // A picture belongs to one button at a time: giving j to c takes it from b, which falls back to
  // its icon and reads null.
  run("var i = GUI.newImage(\"j\", \"\"); GUI.get(\"b\").image = i; var c = GUI.newButton(\"c\", \"\"); c.image = i;");
  EXPECT_EQ(look->content, &look->icon) << "the picture moved to the other button";
  EXPECT_EQ(button("c")->content, element("j")->control);
  run("p(GUI.get(\"b\").image); p(GUI.get(\"c\").image.name);");
  EXPECT_EQ(printed(), (Lines{"null", "j"}));
}

TEST_F(GUIElementTest, AResizeRebuildsButtonLooksForTheFontsNewHeight) {
  start(helpers);
  // Has to come before the button is made, so that the button is built with this font's height of
  // 10.
  DefaultBoxFont box(10);
  run("GUI.newButton(\"b\", \"OK\");");
  GUIButton* look = button("b");
  EXPECT_EQ(look->label.marginLeft, 5) << "int(0.5 x 10)";
  EXPECT_EQ(look->background.sliceSize, 7) << "int(0.7 x 10)";
  // The font object stays the same and just its height changes. After the refresh the values are
  // cut, not rounded: 0.5 x 21 = 10.5 gives 10, and 0.7 x 21 = 14.7 gives 14.
  box.font->cellHeight = 21;
  gui->refreshAfterResize();
  EXPECT_EQ(look->label.marginTop, 10);
  EXPECT_EQ(look->background.sliceSize, 14);
  // The local font is deleted when the test body ends, before TearDown resets the GUI, so the
  // elements using it must go now.
  run("GUI.removeAll();");
}

// What a show sets on a button shows on the screen.
TEST_F(GUIElementTest, AShowMovesResizesRecoloursHidesAndTurnsAButton) {
  auto* root = new GUIRoot(glwindow::kWidth, glwindow::kHeight);
  WindowDrawing window;
  window.begin();
  start(helpers);
  root->addChild(&gui->getGroup());
  // Covering the whole window from 0, 0 makes the button's coordinates equal to window pixels.
  gui->getGroup().setRect(0, 0, glwindow::kWidth, glwindow::kHeight);
  // The look draws the background colour at alpha 0xcc over the black window.
  run("var b = GUI.newButton(\"b\", \"\"); b.setRect(0, 0, 10, 10); b.bgcolor = 0xff00ff00;");
  struct Case {
    const char* statement;
    int x, y;
    uint32_t colour;
  };
  // Each case starts from the state the last one left, and an empty statement probes a second
  // pixel of the same state. Full green at alpha 0xcc over black gives 0x00cc00. The quarter turn
  // after the shift by 50 lays the 25 by 10 button over x 40 to 50 and y 0 to 25, so 45, 20 is
  // covered and 52, 5 no longer is.
  const Case cases[] = {
      {"GUI.get(\"b\").x = 30;", 35, 5, 0x00cc00},
      {"", 5, 5, 0x000000},
      {"GUI.get(\"b\").width = 25;", 50, 5, 0x00cc00},
      {"GUI.get(\"b\").bgcolor = 0xff0000ff;", 35, 5, 0x0000cc},
      {"var t = Transform.new(); t.translate(50, 0); t.rotate(Math.pi / 2); GUI.get(\"b\").transform = t;", 45,
       20, 0x0000cc},
      {"", 52, 5, 0x000000},
      {"GUI.get(\"b\").visible = 0;", 45, 20, 0x000000},
  };
  for (const Case& c : cases) {
    run(c.statement);
    glClearColor(0, 0, 0, 1);
    // Without clearing, the pixels of the previous case would remain, and the moved or hidden
    // button would still be seen.
    glClear(GL_COLOR_BUFFER_BIT);
    root->draw();
    EXPECT_EQ(window.colourAt(c.x, c.y), c.colour) << c.statement << " at " << c.x << "," << c.y;
  }
  // The GUI goes while the window and the root that holds its group still exist; the reset in
  // TearDown then finds nothing left to do.
  gui.reset();
  window.end();
  root->decref();
}

}  // namespace
