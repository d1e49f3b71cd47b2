// tests/viewer/app/style_window_test.cpp - the "Set visual style" window edits the loaded style's own properties and follows a change of style.
#include "canvas/canvas_drawing.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "tests/viewer/style_files_fixture.h"
#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/app/property_window.h"
#include "viewer/app/visual_style_link.h"
#include "viewer/style/geom_builder.h"
#include "viewer/widgets/canvas_checkbox.h"
#include "viewer/widgets/canvas_combo.h"
#include "viewer/widgets/canvas_popup.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Writes small style files, loads one into a VisualStyle, shows the property window over the
// style's link, then clicks in the window and reads the style's properties back. A change of style
// only marks the editor's rebuild as pending; the rows change when the rebuild runs. So rebuild()
// has to come between a change of style and the next look at the rows.
std::string styleFile(const std::string& title, const std::string& properties) {
  return "style:\nname:" + title + "\ninfo:about " + title + "\ncode:~\nfunction onLoad() {}\n~\n\n" + properties;
}

class StyleWindow : public StyleFiles, public RecordedRoot {
 protected:
  void SetUp() override {
    StyleFiles::SetUp();
    // The builder was made over this parent code, so the compiler is put in before setStyle loads
    // a file that has a code section.
    parent.compiler = &compiler;
    // The numbers after d are least, greatest and default value. A range of 0 to 1 becomes a
    // checkbox; names after ~ make a combo whose value is the name's index, so Glossy is 2.
    dir.write("props.style", styleFile("props", "property:\nid:shadows\nname:Shadows\ntype:d 0 1 0\n\n"
                                                "property:\nid:look\nname:Look\ntype:d 0 2 0~Flat~Round~Glossy\n\n"));
    dir.write("bare.style", styleFile("bare", ""));
    style = std::make_unique<VisualStyle>(builder, options, nullptr);
    link = std::make_unique<VisualStyleLink>(*style);
    style->setStyle(SString("props"));
    window.setObject(link->getStyleParam(), link->getStyleNotifier());
    window.show();
    rebuild();
  }
  void TearDown() override {
    // The window is a member and outlives this function, so it must let go of the link's list
    // before the link ends; the link in turn goes before its style.
    window.hide();
    window.setObject(nullptr, nullptr);
    link.reset();
    style.reset();
    StyleFiles::TearDown();
  }
  void rebuild() {
    window.rebuildIfPending();
    root.draw();
  }
  // The index also serves as the row number in the editor. It is looked up afresh each time, since
  // a change of style changes the list; -1 means no such property.
  int field(const char* id) {
    ParamInterface& list = *link->getStyleParam();
    for (int i = 0; i < list.getPropCount(); i++)
      if (std::string(list.getId(i)) == id) return i;
    return -1;
  }
  void clickOn(CanvasWindow* w, int x = 1, int y = 1) {
    CanvasPoint p{x, y};
    // Turns the point, counted from the widget's own corner, into root coordinates in place: for a
    // corner at (10, 20) the default gives (11, 21).
    w->getOrigin(p);
    root.mouseDown(p.x, p.y, 1);
    root.mouseUp(p.x, p.y, 1);
  }

  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  GeomBuilder builder{&parent, &vm, nullptr};
  std::unique_ptr<VisualStyle> style;
  std::unique_ptr<VisualStyleLink> link;
  PropertyWindow window{"Set visual style", &root};
};

TEST_F(StyleWindow, ItEditsTheStylesOwnPropertiesFieldByField) {
  ASSERT_GE(field("shadows"), 0);
  auto* box = dynamic_cast<CanvasCheckbox*>(window.editor.rowWidget(field("shadows")));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->ticked);
  clickOn(box);
  EXPECT_EQ(style->getProperties().getIntById("shadows"), 1);
  EXPECT_TRUE(box->ticked);

  auto* combo = dynamic_cast<CanvasCombo*>(window.editor.rowWidget(field("look")));
  ASSERT_NE(combo, nullptr);
  clickOn(combo);
  ASSERT_TRUE(combo->popup && combo->popup->isOpen());
  combo->popup->draw();
  clickOn(combo->popup->getChild(2));
  EXPECT_EQ(style->getProperties().getIntById("look"), 2);
  EXPECT_STREQ(combo->text.c_str(), "Glossy");
}

TEST_F(StyleWindow, AnotherStyleGivesItsOwnRowsAtTheNextRebuild) {
  const int withProperties = window.editor.childCount();
  style->setStyle(SString("bare"));
  EXPECT_TRUE(window.editor.rebuildPending);
  rebuild();
  EXPECT_EQ(field("shadows"), -1);
  // Both properties of the first style are gone, so four cells fewer remain.
  EXPECT_EQ(window.editor.childCount(), withProperties - 2 * 2) << "two cells a row";
  EXPECT_STREQ(style->name.c_str(), "bare");
}

}  // namespace
