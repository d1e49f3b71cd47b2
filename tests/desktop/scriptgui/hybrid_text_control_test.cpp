// tests/desktop/scriptgui/hybrid_text_control_test.cpp - script text views: presentations, row heights, edits, changes and document links.
#include "desktop/scriptgui/hybrid_text_control.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/doc/gui_doc_layout.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/scriptgui/anim_text_edit.h"
#include "tests/desktop/scriptgui/script_gui_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// onGUIEvent prints the element's name and the argument, so a typed change of the view appears as
// "t null" and a document link as "t 7". t() looks the element up on each call.
const char* const helpers =
    "function p(x) { Simulator.print(x); }\n"
    "function onGUIEvent(e, arg) { Simulator.print(e.name + \" \" + arg); }\n"
    "function t() { return GUI.get(\"t\"); }\n";

class TextViewTest : public ScriptGUITest {
 protected:
  // The element "t" must exist and be a text view, as neither the lookup nor the cast is checked
  // here.
  HybridTextControl* view() { return static_cast<HybridTextControl*>(element("t")->control); }
};

TEST_F(TextViewTest, PresentationsFollowModeAndEnabledAndHTMLDropsTheText) {
  start(helpers);
  run("GUI.newTextview(\"t\", \"hello\");");
  EXPECT_EQ(view()->presentation, HybridTextControl::EDITOR);
  struct Case {
    const char* statement;
    int presentation;
    const char* text;
  };
  // One view runs through the cases, each starting from the state the last one left. Disabling it
  // in mode 0 gives PLAIN, mode 2 then turns that into CURSOR_VIEW, and enabling it gives EDITOR
  // although mode 2 was the last one set. Reading the mode back gives 0 in each case, whatever was
  // written.
  const Case cases[] = {
      {"t().mode = 0;", HybridTextControl::EDITOR, "hello"},
      {"t().mode = 1; t().text = \"<b>x</b>\";", HybridTextControl::DOCUMENT, ""},
      {"t().mode = 0;", HybridTextControl::EDITOR, ""},  // back from HTML: the text is gone
      {"t().text = \"abc\"; t().enabled = 0;", HybridTextControl::PLAIN, "abc"},
      {"t().mode = 2;", HybridTextControl::CURSOR_VIEW, "abc"},
      {"t().enabled = 1;", HybridTextControl::EDITOR, "abc"},
  };
  for (const Case& c : cases) {
    run(std::string(c.statement) + " p(t().text); p(t().mode);");
    EXPECT_EQ(view()->presentation, c.presentation) << c.statement;
    EXPECT_EQ(printed(), (Lines{c.text, "0"})) << c.statement << "\n" << log.text();
  }
}

TEST_F(TextViewTest, AZeroRowHeightFollowsTheFontAtTheNextPresentationChange) {
  start(helpers);
  DefaultBoxFont box(12);
  run("GUI.newTextview(\"t\", \"\"); p(t().row_height); t().row_height = 15; p(t().row_height);");
  EXPECT_EQ(printed(), (Lines{"12.0", "15.0"}));
  EXPECT_EQ(view()->editor->defaultRowHeight, 15);
  // The zero is kept and read back until the presentation changes. Disabling the view switches to
  // the plain view, and only then is the box font's height of 12 filled in.
  run("t().row_height = 0; p(t().row_height); t().enabled = 0; p(t().row_height);");
  EXPECT_EQ(printed(), (Lines{"0.0", "12.0"}));
  EXPECT_EQ(view()->plainView->defaultRowHeight, 12);
  // The view is removed while box, a local that supplies the default font, is still there.
  run("GUI.removeAll();");
}

TEST_F(TextViewTest, EditAnimatesPairsSendsKeysAndTypesText) {
  start(helpers);
  run("GUI.newTextview(\"t\", \"ab\");");
  struct Case {
    const char* edit;
    const char* text;
    int cursor;
    bool typed;  // a typed change reaches onGUIEvent
  };
  // The argument's type picks the action. A list animates: the pair turns "ab" into "xy" and the
  // single "z" is added unchanged, giving "xyz". A string is typed at the cursor, and a number is
  // sent as a key, here moving the cursor from 1 to 2 and back. Backspace at 1 then deletes the Q.
  // Only typing that changes the text is reported.
  const Case cases[] = {
      {"[[\"ab\", \"xy\"], \"z\"]", "xyz", 0, false},
      {"\"Q\"", "Qxyz", 1, true},
      {"4198", "Qxyz", 2, false},
      {"4196", "Qxyz", 1, false},
      {"\"\b\"", "xyz", 0, true},  // backspace
      {"\"\"", "xyz", 0, false},
  };
  for (const Case& c : cases) {
    run(std::string("t().edit(") + c.edit + "); p(t().text); p(t().selected);");
    Lines expected{c.text, std::to_string(c.cursor)};
    // The change is reported during the edit statement, before the two p() calls, so its line
    // comes first.
    if (c.typed) expected.insert(expected.begin(), "t null");
    EXPECT_EQ(printed(), expected) << c.edit << "\n" << log.text();
  }
  // In mode 1 there is no editor to take the text, and the switch to HTML dropped the old one, so
  // the view is empty on return.
  run("t().mode = 1; t().edit(\"no editor\"); t().mode = 0; p(t().text);");
  EXPECT_EQ(printed(), Lines{""});
}

TEST_F(TextViewTest, TypingAndDocumentLinksReachOnGUIEventButShareIdsGoToTheSharePage) {
  start(helpers);
  run("GUI.newTextview(\"t\", \"\");");
  view()->editor->key('a', 0);
  EXPECT_EQ(printed(), Lines{"t null"});
  // Static, so that the lambda below can use it without a capture.
  static std::vector<int> presses;
  guiServices().sharePageButton = [](int id) { presses.push_back(id); };
  run("t().mode = 1;");
  // The ids test both ends of the share page's range: 99900 and 99908 go to its hook, while their
  // neighbours 99899 and 99909 reach the script like the ordinary 7.
  for (int id : {7, 99899, 99900, 99908, 99909})
    guiCallNow(view()->document->layout.buttonCallback, GUIDocLayout::buttonArgument(id));
  // guiServices() is shared, so the hook is cleared to keep it out of other tests.
  guiServices().sharePageButton = nullptr;
  EXPECT_EQ(printed(), (Lines{"t 7", "t 99899", "t 99909"}));
  EXPECT_EQ(presses, (std::vector<int>{99900, 99908}));
  HybridTextControl* held = view();
  // The extra reference keeps the control alive past the removal of its element, so that its
  // callbacks can be seen to be cut. Otherwise a later change could call into the removed element.
  held->incref();
  run("GUI.removeElement(\"t\");");
  EXPECT_FALSE(held->onChange.get());
  EXPECT_FALSE(held->document->layout.buttonCallback.get());
  held->decref();
}

TEST_F(TextViewTest, ATextFieldsKeyboardInterfaceIsSingleLineAndReportsChangesWithFocusFlagZero) {
  start(helpers);
  run("var f = GUI.newTextField(\"f\", \"ab\"); f.max = 5; p(f.max);");
  EXPECT_EQ(printed(), Lines{"5.0"});
  auto* field = static_cast<GUITextField*>(element("f")->control);
  GUIKeyboardInterface* keyboard = field->getKeyboardInterface();
  ASSERT_TRUE(keyboard);
  EXPECT_FALSE(keyboard->isMultiLine());
  EXPECT_EQ(keyboard->getMaxLength(), 5);
  static std::vector<int64_t> changes;
  struct Recorder {
    void changed(const GUICallbackArg& arg, intptr_t) { changes.push_back(arg.value1); }
  } recorder;
  // Callbacks then run inside setText, so the changes can be read without running the queue.
  field->immediateCallbacks = true;
  field->changeCallback = GUIMethodCallback<Recorder>::make(&recorder, &Recorder::changed);
  // The field already holds "ab", so this is no change; only the step to "abc" is recorded.
  keyboard->setText("ab");
  keyboard->setText("abc");
  EXPECT_EQ(changes, (std::vector<int64_t>{0})) << "one change, focus flag 0 in the high word";
  // recorder is a local of this test, so the field must let go of it before the test ends.
  field->changeCallback = GUICallbackRef();

  run("GUI.newTextview(\"t\", \"x\");");
  GUIKeyboardInterface* editorKeyboard = view()->editor->getKeyboardInterface();
  ASSERT_TRUE(editorKeyboard);
  EXPECT_TRUE(editorKeyboard->isMultiLine());
  EXPECT_EQ(editorKeyboard->getMaxLength(), 0);
  EXPECT_EQ(editorKeyboard->getText(), "x");
  // This is the CURSOR_VIEW presentation, which still has an editor but one that offers no
  // keyboard interface.
  run("t().enabled = 0; t().mode = 2;");
  EXPECT_FALSE(view()->editor->getKeyboardInterface()) << "a read-only editor takes no keyboard input";
}

}  // namespace
