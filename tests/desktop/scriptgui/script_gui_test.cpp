// tests/desktop/scriptgui/script_gui_test.cpp - ScriptGUI: names, elements, events, timers and message boxes run from a show.
#include "desktop/scriptgui/script_gui.h"
#include "tests/desktop/scriptgui/script_gui_fixture.h"

#include "desktop/base/app_clock.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_edge_layout.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/popup/gui_pop_message_window.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/process_hooks.h"
#include "desktop/scriptgui/process_hooks.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "desktop/scriptgui/script_menu.h"
#include "desktop/gui/doc/gui_doc_layout.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/popup/popup_bubble.h"
#include "desktop/scriptgui/script_rectangle.h"
#include "desktop/scriptgui/script_transform.h"
#include "foundation/log/log.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include "desktop/gui/core/gui_root.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/shell/recording_display.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A taken name has its trailing number counted up instead of getting a digit appended: a second
// "btn" becomes "btn2", a new "btn2" becomes "btn3", and "item7" becomes "item8". A null name
// starts from "_", so two labels without a name are "_" and "_2".
TEST_F(ScriptGUITest, NewElementsGetUniqueNames) {
  start(printEvents);
  struct Case {
    const char* make;
    const char* name;
  };
  // The cases run in order against one registry and depend on it: "btn2" is taken in the fifth
  // case because the fourth made it, and "_" ends at "_3" because the first two cases used "_" and
  // "_2".
  const Case cases[] = {
      {"GUI.newLabel(null, \"a\")", "_"},     {"GUI.newLabel(null, \"b\")", "_2"},
      {"GUI.newButton(\"btn\", \"\")", "btn"}, {"GUI.newButton(\"btn\", \"\")", "btn2"},
      {"GUI.newGroup(\"btn2\")", "btn3"},      {"GUI.newSlider(\"item7\", 0, 0, 1)", "item7"},
      {"GUI.newImage(\"item7\", \"\")", "item8"}, {"GUI.newTextField(\"x1\", \"\")", "x1"},
      {"GUI.newDrawing(\"x1\")", "x2"},        {"GUI.newScroll(\"_\")", "_3"},
  };
  for (const Case& c : cases) {
    run(std::string("p(") + c.make + ".name);");
    EXPECT_EQ(printed(), Lines{c.name}) << c.make;
  }
  // A clash adds a renamed element and does not replace the older one, so ten calls leave ten
  // registry entries and ten child controls.
  EXPECT_EQ(gui->getRootContext().size(), 10);
  EXPECT_EQ(gui->getGroup().getChildren().size(), 10u);
}

TEST_F(ScriptGUITest, ElementsAreFoundRemovedAndStaleValuesReadNull) {
  start(printEvents);
  // The value of "a" is kept in the show code so that it can be read again after its element has
  // gone. Removing a name that does not exist changes nothing, hence the size of 2 below.
  run("keep(GUI.newLabel(\"a\", \"A\")); GUI.newButton(\"b\", \"B\");"
      "p(GUI.get(\"a\").name); p(GUI.get(\"missing\")); GUI.removeElement(\"missing\");");
  EXPECT_EQ(printed(), (Lines{"a", "null"}));
  EXPECT_EQ(gui->getRootContext().size(), 2);

  // removeElement takes an element as well as a name. The kept value is stale after this, and
  // reading its name logs an error and yields null without ending the script: the second "null" is
  // still printed.
  run("GUI.removeElement(GUI.get(\"a\")); p(GUI.get(\"a\")); p(keptName());");
  EXPECT_EQ(gui->getRootContext().size(), 1);
  EXPECT_TRUE(log.has("GUIElement", "name", LOG_ERROR)) << log.text();
  EXPECT_EQ(printed(), (Lines{"null", "null"}));

  run("GUI.removeElement(\"b\");");
  EXPECT_EQ(gui->getRootContext().size(), 0);
  EXPECT_TRUE(gui->getGroup().getChildren().empty());
}

TEST_F(ScriptGUITest, RemoveAllEmptiesTheRegistryAndTheAreaButKeepsTheAnchorGroups) {
  start(printEvents);
  run("GUI.newLabel(\"a\", \"\"); GUI.newGroup(\"g\"); GUI.removeAll(); p(GUI.get(\"a\"));");
  // This control sits in the area without a registry entry, so removeAll has to clear the group
  // itself and not just the elements it knows by name. The decref gives up the creator's reference
  // and leaves the group as owner.
  gui->getGroup().addChild(new GUIControl())->decref();
  run("GUI.removeAll(); p(GUI.top_left.name == \"\"); p(GUI.bottom_right.name == \"\");");
  EXPECT_EQ(printed(), (Lines{"null", "1", "1"}));
  EXPECT_EQ(gui->getRootContext().size(), 0);
  EXPECT_TRUE(gui->getGroup().getChildren().empty());
  EXPECT_EQ(top.startChain.getParent(), &top);
}

TEST_F(ScriptGUITest, EventsReachOnGUIEventWithTheArgumentOfTheirKind) {
  start(printEvents);
  run("GUI.newButton(\"b\", \"Go\"); GUI.newSlider(\"s\", 0.5, 0, 1); GUI.newTextField(\"f\", \"\");");
  // A click queues its call, so the queue must run before the handler prints. The slider's
  // callback is called directly below and needs no run.
  static_cast<GUIButton*>(element("b")->control)->click(nullptr);
  guiRunCalls();
  auto* slider = static_cast<GUISlider*>(element("s")->control);
  slider->valueCallback->call(GUICallbackArg(slider, 0));
  auto* field = static_cast<GUITextField*>(element("f")->control);
  field->focusGained();
  guiRunCalls();
  field->focusLost();
  guiRunCalls();
  // The second word is the event's argument: null for the button and the slider, 1 when a field
  // gains focus and 0 when it loses it.
  EXPECT_EQ(printed(), (Lines{"b null", "s null", "f 1", "f 0"}));
}

TEST_F(ScriptGUITest, AShowChangeAskedForByAHandlerWaitsForTheFrame) {
  // In show code `show` names the show object, so the change is asked for from the command code.
  commandCode.setSource(SString("function goOther() { ShowManager.show = \"other\"; }\n"));
  start("function onGUIEvent(e, arg) { goOther(); }\n");
  run("GUI.newButton(\"b\", \"\");");
  static_cast<GUIButton*>(element("b")->control)->click(nullptr);
  guiRunCalls();
  // The handler has finished, yet the show is still the old one: setting ShowManager.show records
  // a request, and checkShowSwitch carries it out outside the handler.
  EXPECT_EQ(manager->getShowName(), "s");
  EXPECT_FALSE(manager->isShowCodeRunning());
  manager->checkShowSwitch();
  EXPECT_EQ(manager->getShowName(), "other");
}

TEST_F(ScriptGUITest, AHandlerMayRemoveTheElementWhoseEventItHandles) {
  start("function onGUIEvent(e, arg) { Simulator.print(e.name); GUI.removeElement(e); GUI.removeAll(); }\n");
  run("GUI.newButton(\"b\", \"\"); GUI.newTextField(\"f\", \"\");");
  // Both events are raised before the queue runs once. The button's call comes first and removes
  // every element, so the field's call, already waiting behind it, has to be dropped rather than
  // run on a removed element.
  static_cast<GUIButton*>(element("b")->control)->click(nullptr);
  static_cast<GUITextField*>(element("f")->control)->focusGained();
  guiRunCalls();
  EXPECT_EQ(printed(), Lines{"b"}) << "the field's queued call went with the field";
  EXPECT_EQ(gui->getRootContext().size(), 0);
}

TEST_F(ScriptGUITest, ATextFieldsCaretWidensWithItsFontsAscent) {
  start(printEvents);
  SGFont* font = guitest::boxGuiFont();
  font->ascent = 30;
  SGFont* previous = defaultGuiFont;
  // The field measures the default font while it is being made, so the font needs to be in place
  // just for the next call. The previous one is put back before the check so that a failure cannot
  // leave it behind.
  defaultGuiFont = font;
  run("GUI.newTextField(\"f\", \"\");");
  defaultGuiFont = previous;
  EXPECT_EQ(static_cast<GUITextField*>(element("f")->control)->caret.getWidth(), 6) << "int(30 / 6) + 1";
  // The elements go before the font is deleted, so no field made with it is left when its memory
  // goes.
  run("GUI.removeAll();");
  font->deleteFont();
}

// The text size follows the default font; a font the show chose stays.
TEST_F(ScriptGUITest, TextFieldsDrawAtSevenTenthsOfTheDefaultFontAndFollowAResize) {
  start(printEvents);
  run("GUI.newTextField(\"bare\", \"\");");
  EXPECT_EQ(static_cast<GUITextField*>(element("bare")->control)->font, nullptr) << "no default font to size from";
  DefaultBoxFont box(10);
  // Assigning font 5 marks "chosen" as having a font of the show's own, which takes it out of the
  // automatic sizing.
  run("GUI.newTextField(\"f\", \"\"); GUI.newTextField(\"g\", \"\"); GUI.newTextField(\"chosen\", \"\").font = 5;");
  auto field = [&](const char* name) { return static_cast<GUITextField*>(element(name)->control); };
  SGFont* sized = field("f")->font;
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(sized->pixelSize, 7) << "int(0.7 x 10)";
  EXPECT_EQ(field("g")->font, sized) << "one font for every field";
  EXPECT_EQ(field("chosen")->font, box.font);
  EXPECT_EQ(field("f")->caret.getWidth(), box.font->ascent / 6 + 1) << "the caret measures the default font";
  // A changed cell height stands in for a window resize. The new size is 0.7 x 21 = 14.7, cut to
  // 14.
  box.font->cellHeight = 21;
  gui->refreshAfterResize();
  // The shared font keeps its address, so fields that already point to it get the new size without
  // being visited.
  EXPECT_EQ(field("f")->font, sized) << "remade in place";
  EXPECT_EQ(sized->pixelSize, 14) << "int(0.7 x 21)";
  EXPECT_EQ(field("chosen")->font, box.font);
  run("GUI.newTextField(\"later\", \"\");");
  EXPECT_EQ(field("later")->font, sized);
  run("GUI.removeAll();");
}

TEST_F(ScriptGUITest, ARemovedElementsControlCallsNothing) {
  start(printEvents);
  run("GUI.newButton(\"b\", \"\");");
  auto* button = static_cast<GUIButton*>(element("b")->control);
  // The extra reference keeps the button alive after its element is removed, so that it can be
  // clicked again.
  button->incref();
  button->click(nullptr);  // queued for the next redraw
  // This covers both ways for a late event to arrive: the click above is already queued when the
  // element goes, and the one below comes afterwards.
  run("GUI.removeElement(\"b\");");
  guiRunCalls();
  button->click(nullptr);
  guiRunCalls();
  EXPECT_TRUE(printed().empty());
  // One reference is the test's own, which shows that the element and the group have let go of
  // theirs.
  EXPECT_EQ(button->getRefCount(), 1);
  button->decref();
}

TEST_F(ScriptGUITest, TimersAreRescheduledByIdentifierAndCancelledByNull) {
  start(printEvents);
  run("later(\"t\", 1);");
  setAppTime(102);
  // The same identifier replaces the waiting timer, so one timer remains, and its time counts from
  // the new call: 102 + 5 = 107.
  run("later(\"t\", 5);");
  ASSERT_EQ(gui->getTimers().size(), 1u);
  EXPECT_EQ(gui->getTimers().begin()->due, 107);
  EXPECT_EQ(gui->getScheduledDue(), 107);
  // The scheduled time is that of the earliest timer. "u" counts as 0 seconds from 102 and so
  // moves it from 107 forward to 102, although "t" still waits.
  run("later(\"u\", -3);");
  EXPECT_EQ(gui->getScheduledDue(), 102) << "a negative timeout counts as 0";
  // A value that is not a function, here 7, cancels a timer just as null does. With the last timer
  // gone, the scheduled time falls back to 0 and the queued call is withdrawn as well.
  run("GUI.setTimeout(\"t\", 0, null); GUI.setTimeout(\"u\", 0, 7);");
  EXPECT_TRUE(gui->getTimers().empty());
  EXPECT_EQ(gui->getScheduledDue(), 0);
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

TEST_F(ScriptGUITest, TimersFireFromTheQueueWhenDue) {
  start("function tick(x) { Simulator.print(\"tick \" + typeof(x)); }\n"
        "function arm() { GUI.setTimeout(\"t\", 1, function tick); }\n");
  run("arm();");
  // The clock has not moved since the timer was armed, so this run must leave it waiting.
  guiRunCalls();
  EXPECT_TRUE(printed().empty());
  setAppTime(101.5);
  guiUpdateTime();
  guiRunCalls();
  // The function declares a parameter, but the timer passes no value for it, so its type reads as
  // "invalid".
  EXPECT_EQ(printed(), Lines{"tick invalid"});
  EXPECT_TRUE(gui->getTimers().empty());
}

TEST_F(ScriptGUITest, TimersOfEqualDueTimesAllFireInCreationOrder) {
  // The identifiers are armed as c, a, b, so the expected output tells creation order apart from
  // alphabetical order. Three equal due times also check that timers are not merged or lost when
  // they compare equal by time.
  start("function a(x) { Simulator.print(\"a\"); }\nfunction b(x) { Simulator.print(\"b\"); }\n"
        "function c(x) { Simulator.print(\"c\"); }\n"
        "function arm() { GUI.setTimeout(\"c\", 1, function c); GUI.setTimeout(\"a\", 1, function a);"
        " GUI.setTimeout(\"b\", 1, function b); }\n");
  run("arm();");
  EXPECT_EQ(gui->getTimers().size(), 3u);
  setAppTime(101);
  // fireTimers is called directly, so the result does not depend on how the queue schedules it.
  gui->fireTimers(GUICallbackArg(), 0);
  EXPECT_EQ(printed(), (Lines{"c", "a", "b"}));
}

TEST_F(ScriptGUITest, ATimerArmedAgainByItsFunctionFiresOnceAFrame) {
  // The bound only stops a frame that would never end.
  start("global n;\n"
        "function again(x) { n++; Simulator.print(n); if (n < 30000) GUI.setTimeout(\"t\", 0, function again); }\n"
        "function other(x) { Simulator.print(\"other\"); }\n"
        "function arm() {\n"
        "  n = 0; GUI.setTimeout(\"t\", 0, function again); GUI.setTimeout(\"o\", 0, function other);\n}\n");
  run("arm();");
  // "other" does not arm itself again and so appears in the first frame alone. "again" is due at
  // once each time, because its timeout is 0.
  const Lines frames[] = {{"1", "other"}, {"2"}, {"3"}};
  for (const Lines& frame : frames) {
    guiRunCalls();  // the clock stands still, as in a replay
    EXPECT_EQ(printed(), frame);
    // Arming "t" from inside its own function puts one new timer in place of the one that fired.
    // It must not join the round in progress, or the frame would go on printing up to the bound of
    // 30000.
    EXPECT_EQ(gui->getTimers().size(), 1u);
    EXPECT_EQ(guiQueuedCallCount(), 1) << "the timer waits for the next frame";
  }
  // Called straight, too, one call fires each timer once.
  gui->fireTimers(GUICallbackArg(), 0);
  // The direct call continues the same count, so a single 4 shows that the timer armed during the
  // call was left for later.
  EXPECT_EQ(printed(), Lines{"4"});
}

TEST_F(ScriptGUITest, ClearTimersDropsTimersAndChangesTheDownloadGeneration) {
  start(printEvents);
  run("later(\"t\", 1); later(\"u\", 2);");
  // The generation marks which run of the script a download belongs to. It must change here so
  // that results asked for earlier can be told apart and dropped.
  const int32_t generation = gui->getDownloadGeneration();
  gui->clearTimers();
  EXPECT_TRUE(gui->getTimers().empty());
  // The queued call that would fire the timers has to go with them.
  EXPECT_EQ(guiQueuedCallCount(), 0);
  EXPECT_NE(gui->getDownloadGeneration(), generation);
}

TEST_F(ScriptGUITest, MessageBoxButtonsAnswerTheirNumberFromTheLast) {
  // With n buttons, the one at index i answers n - 1 - i. For Yes, No, Cancel, pressing Yes at
  // index 0 gives 3 - 1 - 0 = 2, and Cancel gives 0. A box closed without a press answers -1.
  start("function answer(n) { Simulator.print(n); }\n"
        "function ask(buttons) { GUI.messageBox4(\"T\", \"M\", buttons, function answer); }\n");
  struct Case {
    const char* buttons;
    int press;  // -1: closed otherwise
    Lines labels;
    const char* answer;
  };
  // The last three cases cover other button arguments: a plain string makes one button, an empty
  // vector gets a single "OK", and entries that are not strings are shown as their text, so null
  // becomes "null" and 5 becomes "5".
  const Case cases[] = {
      {"[\"Yes\", \"No\", \"Cancel\"]", 0, {"Yes", "No", "Cancel"}, "2"},
      {"[\"Yes\", \"No\", \"Cancel\"]", 1, {"Yes", "No", "Cancel"}, "1"},
      {"[\"Yes\", \"No\", \"Cancel\"]", 2, {"Yes", "No", "Cancel"}, "0"},
      {"[\"Yes\", \"No\", \"Cancel\"]", -1, {"Yes", "No", "Cancel"}, "-1"},
      {"\"Go\"", 0, {"Go"}, "0"},
      {"[]", 0, {"OK"}, "0"},
      {"[null, 5]", 1, {"null", "5"}, "0"},
  };
  for (const Case& c : cases) {
    run(std::string("ask(") + c.buttons + ");");
    GUIPopMessageWindow* window = popups.top();
    ASSERT_TRUE(window) << c.buttons;
    Lines labels;
    for (GUIButton* b : window->buttons) labels.push_back(b->label.getText());
    EXPECT_EQ(labels, c.labels) << c.buttons;
    if (c.press >= 0) {
      // The click is queued too, so it needs a run of its own to reach the window before the close
      // is finished.
      window->buttons[c.press]->click(nullptr);
      guiRunCalls();
    }
    // Finishing the close queues the answer instead of calling the script from within it. That is
    // why the output is still empty here and appears after the next run.
    popups.finishClose();
    EXPECT_TRUE(printed().empty()) << "the call comes on the frame after the close";
    guiRunCalls();
    EXPECT_EQ(printed(), Lines{c.answer}) << c.buttons << " " << c.press;
  }
}

TEST_F(ScriptGUITest, AMessageBoxOfAnEarlierShowCallsNothing) {
  start("function answer(n) { Simulator.print(n); }\n"
        "function ask() {\n"
        "  GUI.messageBox4(\"T\", \"M\", \"Go\", function answer);\n"
        "  GUI.messageBox(\"T\", \"plain\");\n"
        "}\n");
  run("ask();");
  // Both boxes are open at once, and the plain one is on top, with one button although none was
  // asked for.
  ASSERT_EQ(popups.shown.size(), 2u);
  EXPECT_EQ(popups.top()->buttons.size(), 1u);
  popups.finishClose();
  // One box closes before the show changes and the other after it. The function belongs to the
  // show that has gone, so it must not be called even though its box is still on the screen.
  manager->switchTo(SString("other"));
  popups.finishClose();
  guiRunCalls();
  EXPECT_TRUE(printed().empty());
}

TEST_F(ScriptGUITest, ABoxClosedAfterTheGUIWentCallsNothing) {
  start("function answer(n) { Simulator.print(n); }\n"
        "function ask() { GUI.messageBox4(\"T\", \"M\", \"Go\", function answer); }\n");
  // Two boxes cover two moments: the first has closed and its answer is still queued when the GUI
  // is destroyed, while the second is open and closes afterwards. Neither may reach the destroyed
  // GUI.
  run("ask(); ask();");
  popups.finishClose();
  gui.reset();
  popups.finishClose();
  guiRunCalls();
  EXPECT_TRUE(printed().empty());
}

TEST_F(ScriptGUITest, FontHeightsClampTheIdAndKeyCodesAreReadOnly) {
  start(printEvents);
  SGFont* small = guitest::boxGuiFont();
  SGFont* bold = guitest::boxGuiFont();
  small->cellHeight = 11;
  bold->cellHeight = 17;
  // Just the two ends of the table are filled, which is enough for a clamp: ids -3 and 0 both read
  // the small font's 11, and ids 5 and 9 both read the bold font's 17.
  scriptGUIFonts[SCRIPT_GUI_SMALL] = small;
  scriptGUIFonts[SCRIPT_GUI_BOLD] = bold;
  run("p(GUI.fontHeight(-3)); p(GUI.fontHeight(0)); p(GUI.fontHeight(5)); p(GUI.fontHeight(9));");
  EXPECT_EQ(printed(), (Lines{"11", "11", "17", "17"}));
  // The table outlives the test, so its entries are cleared before the fonts they point to are
  // deleted.
  scriptGUIFonts[SCRIPT_GUI_SMALL] = scriptGUIFonts[SCRIPT_GUI_BOLD] = nullptr;
  small->deleteFont();
  bold->deleteFont();

  // The assignments are ignored without stopping the script, since the reads after them still
  // print the original codes.
  run("GUI.KEY_BACK = 1; GUI.KEY_LEFT = 1; GUI.KEY_RIGHT = 1;"
      "p(GUI.KEY_BACK); p(GUI.KEY_MENU); p(GUI.KEY_SEARCH); p(GUI.KEY_LEFT); p(GUI.KEY_RIGHT);");
  EXPECT_EQ(printed(), (Lines{"27", "4097", "4098", "4196", "4198"}));
}

TEST_F(ScriptGUITest, AButtonMadeByOnLoadIsDrawnAndAClickAtItsCentreReachesOnGUIEvent) {
  auto* root = new GUIRoot(glwindow::kWidth, glwindow::kHeight);
  WindowDrawing window;
  window.begin();
  start("function onLoad() { GUI.newButton(\"ok\", \"OK\"); }\n" + std::string(printEvents));
  // The area hangs under a real root here, so the button is drawn and found by the pointer through
  // the same tree.
  root->addChild(&gui->getGroup());
  gui->getGroup().setRect(0, 0, glwindow::kWidth, glwindow::kHeight);
  GUIControl* button = element("ok")->control;
  button->setRect(20, 20, 80, 40);
  button->color = 0xffff0000;
  root->draw();
  // The point lies inside the button, near its corner and away from the centre. White at alpha
  // 0xcc over 0xff0000 leaves red at 0xff and lifts green and blue from 0 to 0xcc.
  EXPECT_EQ(window.colourAt(30, 25), 0xffccccu) << "the button: its look's white, alpha 0xcc, over its red";
  EXPECT_EQ(window.colourAt(110, 70), 0x000000u) << "beside it";
  // The centre is 20 + 80 / 2 = 60 across and 20 + 40 / 2 = 40 down.
  GUIPointerEvent press = guitest::pointer(1, 60, 40);
  root->pointerBegin(1, &press);
  EXPECT_TRUE(static_cast<GUIButton*>(button)->pressed);
  // Beginning the press just marks the button as pressed. The click comes from the release at the
  // same place, and its call is queued like the others.
  root->pointerEnded(1, &press);
  guiRunCalls();
  EXPECT_EQ(printed(), Lines{"ok null"});
  // The GUI goes first, while the root that holds its group still exists.
  gui.reset();
  window.end();
  root->decref();
}

// These live at namespace scope because the service lambdas capture nothing.
std::string clipboardText;
std::vector<std::string> soundsPlayed;

TEST_F(ScriptGUITest, ClipboardAndSoundsGoThroughTheServices) {
  start(printEvents);
  run("p(\"[\" + GUI.clipboard + \"]\"); GUI.clipboard = \"x\"; GUI.playSound(\"ding\");");
  EXPECT_EQ(printed(), Lines{"[]"}) << "without the services: an empty text, no sound";
  guiServices().getClipboard = [] { return clipboardText; };
  guiServices().setClipboard = [](const std::string& t) { clipboardText = t; };
  guiServices().playSoundClip = [](const std::string& name) { soundsPlayed.push_back(name); };
  run("GUI.clipboard = \"copied\"; p(GUI.clipboard); GUI.playSound(\"ding\");");
  // The services are shared by the whole process, so they are taken out again before the checks.
  // Otherwise later tests would run with them.
  guiServices().getClipboard = nullptr;
  guiServices().setClipboard = nullptr;
  guiServices().playSoundClip = nullptr;
  EXPECT_EQ(printed(), Lines{"copied"});
  EXPECT_EQ(soundsPlayed, Lines{"ding"});
}

TEST_F(ScriptGUITest, DestroyingTheGUIReleasesItsElementsAndClearsTheCurrentOne) {
  start(printEvents);
  EXPECT_EQ(ScriptGUI::current(), gui.get());
  run("GUI.newLabel(\"a\", \"\");");
  GUIControl* label = element("a")->control;
  // The label must outlive the GUI so that its count and parent can be read afterwards. A count of
  // 1 and no parent mean that the GUI dropped both its reference and the link from its area.
  label->incref();
  gui.reset();
  EXPECT_EQ(ScriptGUI::current(), nullptr);
  EXPECT_EQ(label->getRefCount(), 1);
  EXPECT_EQ(label->getParent(), nullptr);
  label->decref();
  EXPECT_EQ(top.startChain.getParent(), &top);
}

}  // namespace

// inset(1) moves the corner by 1 and takes 2 off both sizes, so 1 2 3 4 becomes 2 3 1 2, and
// inset(-1) grows it to 0 1 5 6. Printing r and q again shows that the originals are unchanged. An
// assigned negative height is kept as it is.
TEST_F(ScriptGUITest, RectanglesAreMadeInsetAndFittedAsNewObjects) {
  start(printEvents + std::string("function pr(r) { Simulator.print(\"\" + r.x + \" \" + r.y + \" \" + r.width + "
                                  "\" \" + r.height); }\n"));
  run("var r = Rectangle.newFromXYWH(1, 2, 3, 4); pr(r.inset(1)); pr(r.inset(-1)); pr(r);"
      "var q = Rectangle.newFromXYWH(0, 0, 100, 100); pr(q.fitAspect(2)); pr(q.fitAspect(0.5)); pr(q);"
      "q.x = 7.5; q.height = -3; pr(q);");
  EXPECT_EQ(printed(), (Lines{"2.0 3.0 1.0 2.0", "0.0 1.0 5.0 6.0", "1.0 2.0 3.0 4.0", "0.0 25.0 100.0 50.0",
                              "25.0 0.0 50.0 100.0", "0.0 0.0 100.0 100.0", "7.5 0.0 100.0 -3.0"}))
      << log.text();
}

TEST_F(ScriptGUITest, GUIRectIsTheCurrentContextsRootArea) {
  start(printEvents);
  gui->getGroup().setSize(320, 240);
  run("var r = GUI.rect; p(\"\" + r.x + \" \" + r.y + \" \" + r.width + \" \" + r.height);");
  // The cell is declared before its context, so it is destroyed after it.
  GUIControl cell;
  cell.setSize(50, 20);
  ScriptGUIContext item(gui.get(), &cell);
  {
    // While the scope lives, GUI calls act on the cell's context: the width read is 50 instead of
    // 320, and the new label is registered there and not in the root.
    CurrentContextScope scope(item);
    run("p(GUI.rect.width); GUI.newLabel(\"inside\", \"\");");
  }
  EXPECT_EQ(printed(), (Lines{"0.0 0.0 320.0 240.0", "50.0"})) << log.text();
  EXPECT_EQ(item.size(), 1);
  EXPECT_EQ(gui->getRootContext().size(), 0);
}

TEST_F(ScriptGUITest, ATransformStepsInItsLocalFrame) {
  start(printEvents + std::string("global t;\nfunction setT(v) { t = v; }\n"));
  // The step added last acts first on a point: (1, 0) is turned by a quarter to (0, 1) and then
  // moved to (10, 1).
  run("var t = Transform.new(); t.translate(10, 0); t.rotate(Math.pi / 2); setT(t);");
  auto* t = TransformObj::fromValue(manager->getShowCode().getGlobals()->getExtValueById("t"));
  ASSERT_TRUE(t) << log.text();
  Vec2f p = t->transform.apply(Vec2f{1, 0});
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  // With the scale added last, (1, 1) becomes (2, 3), turns to (-3, 2) and moves to (7, 2).
  run("var t = Transform.new(); t.translate(10, 0); t.rotate(Math.pi / 2); t.scale(2, 3); setT(t);");
  t = TransformObj::fromValue(manager->getShowCode().getGlobals()->getExtValueById("t"));
  ASSERT_TRUE(t);
  p = t->transform.apply(Vec2f{1, 1});
  EXPECT_NEAR(p.x, 7, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  run("var t = Transform.new(); t.rotate(1); t.reset(); setT(t);");
  t = TransformObj::fromValue(manager->getShowCode().getGlobals()->getExtValueById("t"));
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->transform.equals(Transform2D()));
}

TEST_F(ScriptGUITest, AContextHandleActsOnlyInItsRegistryAndExpiresWithIt) {
  start(printEvents + std::string("global c;\nfunction cGet(n) { return c.get(n); }\n"
                                  "function cRemove(x) { c.removeElement(x); }\n"));
  run("GUI.newLabel(\"a\", \"\");");
  GUIControl cell;
  // The context is held by pointer so that the test can destroy it while the script still has a
  // handle to it.
  auto item = std::make_unique<ScriptGUIContext>(gui.get(), &cell);
  {
    CurrentContextScope scope(*item);
    // Names are unique within one context, so this "a" keeps its name although the root already
    // has an "a".
    run("GUI.newLabel(\"a\", \"\"); GUI.newLabel(\"b\", \"\");");
  }
  manager->getShowCode().getGlobals()->setExtValueById("c", ExtValue(item->makeValue()));
  // GUI.get runs outside the scope and finds the root's "a". Handing that element to the other
  // context's handle must remove nothing, which leaves one element in both registries.
  run("p(cGet(\"b\").name); p(cGet(\"missing\")); cRemove(\"a\"); cRemove(GUI.get(\"a\"));");
  EXPECT_EQ(printed(), (Lines{"b", "null"})) << log.text();
  EXPECT_EQ(item->size(), 1);
  EXPECT_EQ(gui->getRootContext().size(), 1);

  // The script's handle now outlives its context. Both calls log an error, and get returns null.
  // One line is expected because cRemove prints nothing.
  item.reset();
  run("p(cGet(\"b\")); cRemove(\"a\");");
  EXPECT_EQ(printed(), (Lines{"null"}));
  EXPECT_TRUE(log.has("GUIContext", "get", LOG_ERROR)) << log.text();
  EXPECT_TRUE(log.has("GUIContext", "removeElement", LOG_ERROR)) << log.text();
  EXPECT_EQ(gui->getRootContext().size(), 1);
}

TEST_F(ScriptGUITest, TheContextScopeRestoresThePreviousContextWhenTheCallFails) {
  start(printEvents + std::string("function fails() { GUI.newLabel(\"x\", \"\"); var v = null; v.nothing(); }\n"));
  GUIControl cell;
  ScriptGUIContext item(gui.get(), &cell);
  {
    CurrentContextScope scope(item);
    // The script error ends fails() but is not thrown through this block, so the cell's context
    // stays current until the scope itself ends.
    run("fails();");
    EXPECT_EQ(&gui->getCurrentContext(), &item);
  }
  EXPECT_EQ(&gui->getCurrentContext(), &gui->getRootContext());
  // The label made before the error stays registered; a failed call is not rolled back.
  EXPECT_EQ(item.size(), 1) << log.text();
}

TEST_F(ScriptGUITest, AMenuWithoutAVectorIsEmptyAndShowsInThePopupLayer) {
  start(printEvents);
  // The entries argument is a number and not a vector, which gives a menu with no items instead of
  // an error.
  run("GUI.newMenu(\"m\", 5);");
  auto* menu = dynamic_cast<ScriptMenu*>(element("m")->control);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->model->count(), 0);
  EXPECT_FALSE(menu->model->getItem(0));
  EXPECT_FALSE(menu->helpBubble);
  EXPECT_EQ(menu->getBubbleParent(), &popups.area);
  ASSERT_TRUE(menu->getBubble());
  EXPECT_EQ(menu->getBubble()->background.color2, 0xffeeeeeeu);
  EXPECT_TRUE(dynamic_cast<GUIMenuTable*>(menu->getBubble()->content));
}

TEST_F(ScriptGUITest, MenuEntriesBecomeItemsAndChoosingOneReportsItsIndex) {
  start(printEvents + std::string("global entries;\nfunction keepEntries(v) { entries = v; }\n"
                                  "function sound() { return entries[3][3]; }\n"
                                  "function speed() { return entries[4][3]; }\n"));
  // The vector mixes the accepted entry forms: text with an identifier, null, bare text, and
  // entries with a value in their fourth place. It is kept in a global so that changes to that
  // value can be read back by the script.
  run("var v = [[\"Open\", \"open\"], null, \"plain text\", [\"Sound\", \"snd\", \"d 0 1\", 1], "
      "[\"Speed\", \"spd\", \"d 0 1\", 0.5]]; keepEntries(v); GUI.newMenu(\"m\", v);");
  auto* menu = dynamic_cast<ScriptMenu*>(element("m")->control);
  ASSERT_TRUE(menu) << log.text();
  ScriptMenuModel& model = *menu->model;
  // The null entry counts and holds its index, so the entries after it keep their positions.
  // Asking for it gives no item, as does an index past the end.
  ASSERT_EQ(model.count(), 5);
  EXPECT_FALSE(model.getItem(1));
  EXPECT_FALSE(model.getItem(5));

  GUIMenuModel::ItemRef open = model.getItem(0), plain = model.getItem(2), snd = model.getItem(3);
  ASSERT_TRUE(open && plain && snd);
  EXPECT_EQ(open->type, MenuItemType::Action);
  EXPECT_EQ(open->text, "Open");
  EXPECT_EQ(plain->text, "plain text");
  // An entry without an identifier is named after its index, and its icon name follows from that.
  EXPECT_EQ(plain->identifier, "item2");
  EXPECT_EQ(plain->iconName(), "menuicon_item2");
  EXPECT_EQ(snd->type, MenuItemType::Boolean);
  EXPECT_EQ(snd->value(), 1.0f);
  EXPECT_EQ(ScriptMenuStyle::instance().valuePresentation(2, *plain), MenuValuePresentation::Plain);
  EXPECT_EQ(model.findItem("snd"), 3);
  // An identifier has to match in full; the beginning of "snd" is not enough.
  EXPECT_EQ(model.findItem("sn"), -1);
  EXPECT_TRUE(snd->equals(*model.getItemById("snd")));

  // Setting a value writes it into the script's own vector and reports the item's index at once,
  // without the queue. The entry held an int, and it is still an int after the change from a float
  // interface.
  snd->setValue(0);
  run("p(sound()); p(typeof(sound()));");
  model.getItem(4)->setValue(0.25f);
  run("p(speed());");
  open->activate();
  // The lines appear in the order of the steps above: a report from setValue precedes the value
  // read back after it, and activating "Open" reports index 0.
  EXPECT_EQ(printed(), (Lines{"m 3", "0", "int", "m 4", "0.25", "m 0"})) << log.text();

  run("GUI.removeElement(\"m\");");
  snd->setValue(1);  // the model outlives its menu here: nothing to report to
  EXPECT_EQ(printed(), Lines{});
}

std::vector<int> sharePagePresses;

TEST_F(ScriptGUITest, ABubbleReportsTapsAndDocumentButtonsButTheShareIdsGoToTheSharePage) {
  start(printEvents);
  run("GUI.newBubble(\"b\", \"Help\");");
  auto* target = dynamic_cast<BubbleTarget2*>(element("b")->control);
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->helpBubble);
  EXPECT_EQ(target->getBubbleParent(), &popups.area);
  auto* bubble = dynamic_cast<HelpBubble*>(target->getBubble());
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->helpContent.label.getText(), "Help");

  guiServices().sharePageButton = [](int id) { sharePagePresses.push_back(id); };
  guiCallNow(bubble->callback, GUICallbackArg());
  // The ids test both edges of the range kept for the share page: 99900 and 99908 go to the
  // service, while their outer neighbours 99899 and 99909 reach the show like the ordinary 7.
  for (int id : {7, 99899, 99900, 99908, 99909})
    guiCallNow(bubble->docButtonCallback, GUIDocLayout::buttonArgument(id));
  guiServices().sharePageButton = nullptr;
  EXPECT_EQ(printed(), (Lines{"b null", "b 7", "b 99899", "b 99909"})) << log.text();
  EXPECT_EQ(sharePagePresses, (std::vector<int>{99900, 99908}));

  // The bubble is kept alive past its element to check that removal clears both callbacks, so a
  // bubble still held elsewhere cannot report for an element that has gone.
  bubble->incref();
  run("GUI.removeElement(\"b\");");
  EXPECT_FALSE(bubble->callback.get());
  EXPECT_FALSE(bubble->docButtonCallback.get());
  bubble->decref();
}
