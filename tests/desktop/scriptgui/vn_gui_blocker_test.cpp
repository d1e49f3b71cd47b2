// tests/desktop/scriptgui/vn_gui_blocker_test.cpp - script blockers over the GUI area and its margins, and script spinners.
#include "desktop/scriptgui/vn_gui_blocker.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/scriptgui/klepsydra_plus_aspect.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/scriptgui/script_gui_fixture.h"
#include <gtest/gtest.h>

namespace {

// Prelude of the test scripts. Since onGUIEvent prints the element's name and the argument, a
// touch caught by the blocker "b" shows up as the line "b null".
const char* const helpers =
    "function p(x) { Simulator.print(x); }\n"
    "function onGUIEvent(e, arg) { Simulator.print(e.name + \" \" + arg); }\n";

// The GUI area inset by 10 on every side of a 100 x 100 screen.
class BlockerTest : public ScriptGUITest {
 protected:
  void startOnScreen() {
    start(helpers);
    // The GUI's group is put under a root of 100 x 100, and the margins of 10 match its inset: 10
    // + 80 + 10 = 100.
    root = new GUIRoot(100, 100);
    root->addChild(&gui->getGroup());
    gui->getGroup().setRect(10, 10, 80, 80);
    gui->margins = {10, 10, 10, 10};
  }
  void TearDown() override {
    // The GUI is destroyed while the root that holds its group still exists; only then is the
    // test's reference to the root given up.
    gui.reset();
    if (root) root->decref();
    ScriptGUITest::TearDown();
  }
  void tap(float x, float y) {
    GUIPointerEvent press = guitest::pointer(1, x, y);
    root->pointerBegin(1, &press);
    root->pointerEnded(1, &press);
    // Events reach the script through the call queue, so without this the tap would not have
    // printed anything yet.
    guiRunCalls();
  }
  GUIRoot* root = nullptr;
};

TEST_F(BlockerTest, ABlockerCatchesTouchesInTheMarginsAndTakesTheFocusAway) {
  startOnScreen();
  run("GUI.newTextField(\"f\", \"\");");
  GUIControl* field = element("f")->control;
  field->setRect(0, 0, 40, 20);
  root->setFocus(field);
  ASSERT_EQ(root->getFocused(), field);
  // Creating the blocker is enough to take the focus from the field; nobody touches the screen
  // here.
  run("GUI.newBlocker(\"b\").bgcolor = 0x80ff0000;");
  EXPECT_EQ(root->getFocused(), nullptr);
  auto* blocker = static_cast<VNGUIBlocker*>(element("b")->control);
  // Layout is run by hand, parent first, because the blocker takes its size from the group and the
  // catcher takes its own from the blocker.
  gui->getGroup().layoutIfNeeded();
  blocker->layoutIfNeeded();
  EXPECT_EQ(blocker->catcher.color, 0x80ff0000u);
  EXPECT_EQ(blocker->getRect().width, 80) << "fills its parent";
  // The catcher's rectangle is relative to the blocker, which starts at 10 on the screen. An x of
  // -10 reaches the screen's edge, and the width is 80 + 10 + 10 = 100.
  EXPECT_EQ(blocker->catcher.getRect().x, -10);
  EXPECT_EQ(blocker->catcher.getRect().width, 100);
  // Runs the calls still queued and throws away what was printed so far, so that each tap below is
  // compared with its own output alone.
  guiRunCalls();
  printed();
  // The first and last points lie in the margins, outside the GUI area from 10 to 90; the middle
  // one lies inside it.
  for (Vec2f p : {Vec2f{5, 5}, Vec2f{50, 50}, Vec2f{95, 95}}) {
    tap(p.x, p.y);
    EXPECT_EQ(printed(), Lines{"b null"}) << p.x << "," << p.y;
  }
}

TEST_F(BlockerTest, ABlockerShownAgainClearsTheFocusAndItsAnimationsMoveTheCatcher) {
  startOnScreen();
  // The blocker is hidden before the field gets the focus, so the loss of focus below can only
  // come from showing it again.
  run("GUI.newBlocker(\"b\").visible = 0; GUI.newTextField(\"f\", \"\");");
  GUIControl* field = element("f")->control;
  field->setRect(0, 0, 40, 20);
  root->setFocus(field);
  run("GUI.get(\"b\").visible = 1;");
  EXPECT_EQ(root->getFocused(), nullptr);
  // The script animates the element, but the animation has to run on the catcher and not on the
  // blocker control itself.
  run("var b = GUI.get(\"b\"); b.animSetBegin(); b.animSetEnd(); b.startAnimation(1);");
  auto* blocker = static_cast<VNGUIBlocker*>(element("b")->control);
  EXPECT_TRUE(blocker->catcher.isAnimating());
  EXPECT_FALSE(blocker->isAnimating());
}

TEST_F(BlockerTest, ABlockerThatOutlivesItsGUIHasNoMarginsAndCallsNothing) {
  startOnScreen();
  run("GUI.newBlocker(\"b\");");
  auto* blocker = static_cast<VNGUIBlocker*>(element("b")->control);
  // This reference keeps the control alive when the GUI lets go of its elements.
  blocker->incref();
  gui.reset();
  blocker->setRect(0, 0, 30, 30);
  // With the GUI gone the catcher just covers the blocker, from 0 and 30 wide; with the old
  // margins it would be at -10 and 50 wide.
  blocker->layoutChildren();
  EXPECT_EQ(blocker->catcher.getRect().x, 0);
  EXPECT_EQ(blocker->catcher.getRect().width, 30);
  EXPECT_FALSE(blocker->catcher.callback.get());
  blocker->decref();
}

TEST_F(BlockerTest, ASpinnerKeepsTheHourglassAspect) {
  startOnScreen();
  run("GUI.newSpinner(\"s\").setRect(0, 0, 80, 40);");
  GUIControl* spinner = element("s")->control;
  ASSERT_TRUE(dynamic_cast<KlepsydraPlusAspect*>(spinner));
  spinner->layoutIfNeeded();
  const Rectf glass = spinner->getChildren().at(0)->getRect();
  // At the full height of 40 the glass is about 0.5818 * 40 = 23 wide, so the spinner's height
  // limits it and not its width of 80. The tolerance leaves room for a width between about 22 and
  // 24.5.
  EXPECT_NEAR(glass.width / glass.height, 0.5818, 0.03);
  EXPECT_EQ(glass.height, 40);
}

}  // namespace
