// tests/viewer/app/vandor_display_test.cpp - the frame meter (its label, window, rate text and rate listener) and the banner text.
#include "viewer/app/vandor_display.h"

#include "canvas/autosized_canvas_window.h"
#include "canvas/canvas_string_wrap_label.h"
#include "tests/viewer/app/viewer_shell_fixture.h"
#include "viewer/scene/glut_canvas.h"
#include "viewer/widgets/canvas_label.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Drives VandorDisplay by direct calls and by script, and reads the results from the root's
// windows, the recorded drawing calls and the simulator. Switching the meter on adds a window with
// a label and starts listening to the canvas's rate; switching it off undoes both. The banner text
// is put together from the show's name and description and the banner, and goes on to a label when
// one is set. In the last test the display acts as the simulator's running interface and so
// decides the speed of a start.
class FrameMeter : public ViewerShell {
 protected:
  void SetUp() override {
    ViewerShell::SetUp();
    makeShell();
  }
  // Needs the meter switched on, since there is no label while it is off.
  std::string meterText() const { return display->getMeterLabel()->text.c_str(); }
  CanvasDrawing nothing;
};

TEST_F(FrameMeter, SwitchingItOnTwiceMakesOneLabelOverTheWholeRoot) {
  EXPECT_EQ(display->fpsvisible, 0);
  EXPECT_EQ(display->getMeterLabel(), nullptr);
  // The setter returns 2 when the value changed and 0 when it was already set, and the second call
  // must not add another window.
  EXPECT_EQ(display->setFpsvisible(1), 2);
  EXPECT_EQ(display->setFpsvisible(1), 0);
  ASSERT_EQ(root.childCount(), 1);
  const CanvasWindow* window = root.getChild(0);
  EXPECT_EQ(window->x, 0);
  EXPECT_EQ(window->y, 0);
  EXPECT_EQ(window->width, 400);
  EXPECT_EQ(window->height, 300);
  const CanvasLabel* label = display->getMeterLabel();
  EXPECT_EQ(meterText(), "... FPS");
  EXPECT_EQ(label->horizontalAlign, -1);
  EXPECT_EQ(label->verticalAlign, 1);
  // With channels of at most 255, the sum 765 is reached only when all three are full, so one
  // check covers white.
  EXPECT_EQ(label->textColor[0] + label->textColor[1] + label->textColor[2], 3 * 255);
  EXPECT_EQ(label->backgroundAlpha, 0);
  EXPECT_EQ(display->setFpsvisible(0), 2);
  EXPECT_EQ(root.childCount(), 0);
  EXPECT_EQ(display->getMeterLabel(), nullptr);
}

TEST_F(FrameMeter, TheRateShowsWithTwoDecimals) {
  display->setFpsvisible(1);
  struct Case {
    int32_t rate;
    const char* shown;
  };
  // Rates come in hundredths of a frame per second: 105 is 1.05, with the zero kept. A rate of 0
  // leaves the last text in place, so that row depends on the one before it.
  const Case cases[] = {{5678, "56.78 FPS"}, {105, "1.05 FPS"}, {0, "1.05 FPS"}, {3000, "30.00 FPS"}};
  for (const Case& c : cases) {
    display->rateChanged(c.rate);
    EXPECT_EQ(meterText(), c.shown) << c.rate;
  }
}

TEST_F(FrameMeter, ANewTextIsDrawnThroughTheRootAndAsksForARedraw) {
  display->setFpsvisible(1);
  root.draw();
  // Empties the record, so the search at the end sees only what was drawn after the new rate.
  recorder.take();
  const int before = recorder.refreshes;
  display->rateChanged(5678);
  EXPECT_GT(recorder.refreshes, before);
  const int afterChange = recorder.refreshes;
  display->rateChanged(5678);  // the same text: no redraw
  EXPECT_EQ(recorder.refreshes, afterChange);
  root.draw();
  bool drawn = false;
  // Only the start of the call is compared, because more arguments follow the text.
  for (const std::string& call : recorder.take()) drawn = drawn || call.rfind("drawText 56.78 FPS", 0) == 0;
  EXPECT_TRUE(drawn);
}

TEST_F(FrameMeter, ItListensToTheCanvasRateOnlyWhileShown) {
  GLUTCanvas canvas(&nothing);
  display->setRateSource(&canvas);
  EXPECT_EQ(canvas.rateListeners.size(), 0);
  display->setFpsvisible(1);
  EXPECT_EQ(canvas.rateListeners.size(), 1);
  // Fires the list as the canvas would, without waiting for measured frames.
  canvas.rateListeners.action(1234);
  EXPECT_EQ(meterText(), "12.34 FPS");
  display->setFpsvisible(0);
  EXPECT_EQ(canvas.rateListeners.size(), 0);
  // Switched on before the canvas exists, it starts listening when the canvas is handed over.
  display->setRateSource(nullptr);
  display->setFpsvisible(1);
  display->setRateSource(&canvas);
  EXPECT_EQ(canvas.rateListeners.size(), 1);
  // The canvas is a local and the display is not, so the display has to stop listening before the
  // test ends.
  display->setRateSource(nullptr);
  EXPECT_EQ(canvas.rateListeners.size(), 0);
}

TEST_F(FrameMeter, TheScriptPropertySwitchesIt) {
  run("GLDisplay.fpsvisible = 1;");
  run("GLDisplay.fpsvisible = 1;");
  EXPECT_EQ(root.childCount(), 1);
  run("GLDisplay.fpsvisible = 0;");
  EXPECT_EQ(root.childCount(), 0);
}

// With 0 there is no text, with 1 the banner alone, and with 2 the name and description come
// first. Each part that is not empty is followed by a blank line, and the opening line break is
// there only if such a part exists: an empty name with "I" and "B" gives "\nI\n\nB", while two
// empty parts leave plain "B".
TEST_F(FrameMeter, TheBannerTextFollowsDispinfo) {
  display->setBanner("B");
  struct Case {
    int32_t dispinfo;
    const char *name, *info, *text;
    bool multiline;
  };
  const Case cases[] = {
      {0, "N", "I", "", false},
      {1, "N", "I", "B", false},
      {2, "N", "I", "\nN\n\nI\n\nB", true},
      {2, "", "I", "\nI\n\nB", true},
      {2, "", "", "B", false},
  };
  for (const Case& c : cases) {
    display->updateTextDisplay(c.dispinfo, c.name, c.info);
    EXPECT_EQ(std::string(display->getTextDisplay().c_str()), c.text) << c.dispinfo << c.name;
    EXPECT_EQ(display->isTextDisplayMultiline(), c.multiline) << c.dispinfo << c.name;
  }
  // The last row left dispinfo at 2 with both parts empty, so the new banner stands alone.
  display->setBanner("C");  // a new banner rebuilds with the last show's settings
  EXPECT_EQ(std::string(display->getTextDisplay().c_str()), "C");
}

TEST_F(FrameMeter, TheBannerLabelShowsTheTextAndIsDrawnAgainOnlyWhenItChanges) {
  CanvasStringWrapLabel label;
  AutosizedCanvasWindow window(0, "", &label, nullptr);
  root.add(&window);
  window.parentResized();
  display->setBanner("B");
  display->setBannerLabel(&label);
  EXPECT_STREQ(label.text().c_str(), "B") << "the text at once";
  const int before = recorder.refreshes;
  display->updateTextDisplay(2, "N", "");
  EXPECT_STREQ(label.text().c_str(), "\nN\n\nB");
  // A changed text costs exactly one refresh; the two calls below, one by each route, must add
  // none.
  EXPECT_EQ(recorder.refreshes, before + 1);
  display->updateTextDisplay(2, "N", "");
  display->setBanner("B");
  EXPECT_EQ(recorder.refreshes, before + 1) << "the same text again";
  display->updateTextDisplay(0, "N", "");
  EXPECT_STREQ(label.text().c_str(), "");
  // The label and its window are locals, so the display and the root must both let go of them
  // before the test ends.
  display->setBannerLabel(nullptr);
  display->setBanner("later");
  EXPECT_STREQ(label.text().c_str(), "");
  root.remove(&window);
}

// A start from a command gets a speed only when the display set none; the Speed choice scales it.
TEST_F(FrameMeter, ASimulationStartedByACommandRunsAtTheStartSpeed) {
  simulator->runningInterface = display.get();
  struct Case {
    const char* before;
    double desired;
    int32_t simsteps;
    bool running;
  };
  const Case cases[] = {
      {"", VandorDisplay::COMMAND_START_SPEED, 0, true},
      {"GLDisplay.userspeed = 5.0;", VandorDisplay::COMMAND_START_SPEED, 0, true},
      {"GLDisplay.userspeed = 0.0;", VandorDisplay::COMMAND_START_SPEED, 0, false},
      {"GLDisplay.simsteps = 3; Simulator.stop();", VandorDisplay::COMMAND_START_SPEED, 0, true},
      {"GLDisplay.desiredsimspeed = 7;", 7, 0, true},
      {"GLDisplay.simsteps = 3;", 0, 3, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a stop, which clears the speed or step count left by the one before,
    // and from a Speed choice of 1.
    run("Simulator.stop(); GLDisplay.userspeed = 1.0;");
    run(c.before);
    run("Simulator.start();");
    EXPECT_EQ(display->getDesiredsimspeed(), c.desired) << c.before;
    EXPECT_EQ(display->getSimsteps(), c.simsteps) << c.before;
    // Checked apart from the desired speed, because with userspeed 0 the start speed is still set
    // while nothing runs.
    EXPECT_EQ(simulator->running.isRunning() != 0, c.running) << c.before;
  }
  run("Simulator.stop();");
  simulator->runningInterface = nullptr;
}

}  // namespace
