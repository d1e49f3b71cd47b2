// tests/desktop/gui/controls/gui_buttons_test.cpp - clicks from touches, keys and repeats; the push button's looks, text and layout; toggle buttons.
#include "desktop/gui/controls/gui_bool_button_base.h"
#include "desktop/gui/controls/gui_button.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/render/gl/glc_target.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/render/gl_window_environment.h"

namespace {

using guitest::GUIFixture;
using guitest::Recorder;

// What reached the callbacks and the sound hook.
struct Heard {
  // Entries here and in times are pushed by the same callback, so equal indexes describe the same
  // call.
  std::vector<GUICallbackArg> args;
  std::vector<float> times;  // GUI time of each callback
  // Kinds in the order the hook received them; the tests expect 3 for a push button's click, 5 for
  // a toggle going on and 6 for one going off.
  std::vector<int> sounds;
};
// The callback and the sound hook are plain functions with no access to the fixture, so they find
// the current test's log through this pointer. It is valid from SetUp until the end of TearDown,
// and both functions dereference it unchecked.
Heard* heard = nullptr;

void onCallback(const GUICallbackArg& arg, void*) {
  heard->args.push_back(arg);
  // Taken when the callback runs, not when the click was queued, so the times show when the queue
  // was drained.
  heard->times.push_back(guiTime());
}
void onSound(int kind) { heard->sounds.push_back(kind); }

// A button at (20, 20, 60, 40) under the 200 × 100 root, reporting into `heard`.
class Buttons : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    heard = &log;
    guiServices().soundHook = onSound;
    button = new GUIButton;
    button->setRect(20, 20, 60, 40);
    // Wider than 32 bits on purpose: it is 2^32 + 7, so a value cut to its low half reads 7 and
    // differs from the whole tag.
    button->tag = 0x100000007;
    button->callback = GUIFunctionCallback::make(onCallback);
    root->addChild(button);
    // The tree holds the remaining reference from here on; the fixture's pointer is borrowed and
    // must not be released again.
    button->decref();
  }
  void TearDown() override {
    // The base goes first, so that a callback or sound raised while it shuts down would still find
    // a log.
    GUIFixture::TearDown();
    heard = nullptr;
  }
  // Runs the queued calls at GUI time 100 + t.
  void at(double t) {
    // The time moves before the queue runs, so callbacks record the new time and calls that have
    // come due by then are run.
    setTime(100 + t);
    guiRunCalls();
  }

  // Tests clear it by assigning a fresh Heard, which keeps the address that the global pointer
  // holds.
  Heard log;
  GUIButton* button = nullptr;
};

TEST_F(Buttons, ReleaseInsideClicksWithTheSoundAndReleaseOutsideDoesNot) {
  struct Case {
    std::vector<Vec2f> moves;  // after the press at (30, 30)
    Vec2f release;
    bool clicks;
    const char* note;
  };
  // The button covers x 20 to 80 and y 20 to 60, so (150, 30) is outside and (40, 40) inside. Each
  // row ends with the finger where it is released, which lets one flag stand for both the pressed
  // look and the click.
  const Case cases[] = {
      {{}, {30, 30}, true, "press and release inside"},
      {{{150, 30}}, {150, 30}, false, "moved out and released outside"},
      {{{150, 30}, {40, 40}}, {40, 40}, true, "moved out and back in"},
  };
  for (const Case& c : cases) {
    log = Heard();
    begin(1, 30, 30);
    EXPECT_TRUE(button->pressed) << c.note;
    for (const Vec2f& m : c.moves) move(1, m.x, m.y);
    EXPECT_EQ(button->pressed, c.clicks) << c.note << ": the pressed look follows the finger";
    end(1, c.release.x, c.release.y);
    // The callback is queued by the release and reaches the log when the queue is run.
    guiRunCalls();
    EXPECT_FALSE(button->pressed) << c.note;
    EXPECT_EQ(log.args.size(), c.clicks ? 1u : 0u) << c.note;
    EXPECT_EQ(log.sounds, c.clicks ? std::vector<int>{3} : std::vector<int>{}) << c.note;
  }
  // The log was reset for each row, so what is left comes from the last one, which clicks. The
  // assertion stops the test before args[0] is read from an empty vector.
  ASSERT_FALSE(log.args.empty());
  EXPECT_EQ(log.args[0].object, button);
  EXPECT_EQ(log.args[0].value1, 7) << "the low 32 bits of the tag";
  EXPECT_EQ(log.args[0].value2, 0x100000007);
  // The test does not move the clock, so the release carries the fixture's starting time of 100.
  EXPECT_FLOAT_EQ(button->lastReleaseTime, 100);
}

TEST_F(Buttons, WheelTouchNeverPressesButChildrenSeeIt) {
  Recorder* child = add(button, "child", 0, 0, 60, 40);
  // The child covers the button's whole area, so the wheel event at (30, 30) falls on both and the
  // journal shows whether it was passed down.
  child->captures = true;
  GUIPointerEvent wheel = guitest::pointer(1, 30, 30);
  wheel.type = GUIPointerEvent::MouseWheel;
  root->pointerBegin(1, &wheel);
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(take(), (guitest::Journal{"child.began"}));
  root->pointerEnded(1, &wheel);
  guiRunCalls();
  EXPECT_TRUE(log.args.empty());
  EXPECT_TRUE(log.sounds.empty());
}

TEST_F(Buttons, DisabledButtonIgnoresTouchesAndTakesNoFocus) {
  EXPECT_TRUE(button->canFocus());
  button->disabled = true;
  EXPECT_FALSE(button->canFocus());
  begin(1, 30, 30);
  EXPECT_FALSE(button->pressed);
  end(1, 30, 30);
  guiRunCalls();
  EXPECT_TRUE(log.args.empty());
}

TEST_F(Buttons, EnterOnTheFocusedButtonClicksWithSenderAndTag) {
  root->setFocus(button);
  EXPECT_FALSE(root->key('x', 0)) << "other keys fall through";
  // The key goes through the root to the focused control, and the return value tells whether it
  // was used. Enter clicks without a touch, yet reports the same sender, tag and sound.
  EXPECT_TRUE(root->key(GUIButtonBase::ENTER_KEY, 0));
  guiRunCalls();
  ASSERT_EQ(log.args.size(), 1u);
  EXPECT_EQ(log.args[0].object, button);
  EXPECT_EQ(log.args[0].value2, 0x100000007);
  EXPECT_EQ(log.sounds, std::vector<int>{3});
}

TEST_F(Buttons, ImmediateCallbacksRunInsideTheRelease) {
  button->immediateCallbacks = true;
  begin(1, 30, 30);
  end(1, 30, 30);
  // No guiRunCalls comes before this check: with immediateCallbacks the call is made inside end(),
  // and the queue stays empty.
  EXPECT_EQ(log.args.size(), 1u);
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

TEST_F(Buttons, AutoRepeatClicksWhileHeldAndOnceMoreAtRelease) {
  button->autoRepeat = true;
  // Release and cancel must both stop the repeats, but a release adds one last click while a
  // cancel adds none.
  for (bool cancelled : {false, true}) {
    log = Heard();
    // Puts the clock back to 100 for the second round, which the first one left at 102.
    at(0);
    begin(1, 30, 30);
    for (int step = 1; step <= 20; step++) at(0.05 * step);  // held 1.0 s
    if (cancelled) cancel(1, 30, 30);
    else end(1, 30, 30);
    // Another second of steps after the finger is gone; a repeat that survived would make the
    // count below too large.
    for (int step = 21; step <= 40; step++) at(0.05 * step);
    // The first repeat comes half a second after the press and the next ones 0.1 s apart, which
    // gives six within the second held.
    const std::vector<float> held = {100.5f, 100.6f, 100.7f, 100.8f, 100.9f, 101.0f};
    ASSERT_EQ(log.times.size(), held.size() + (cancelled ? 0 : 1)) << (cancelled ? "cancelled" : "released");
    // The queue runs in steps of 0.05 s, so a call may be one step late; 0.051 allows for that and
    // for rounding.
    for (size_t i = 0; i < held.size(); i++) EXPECT_NEAR(log.times[i], held[i], 0.051) << i;
    if (!cancelled) {
      // The click queued by the release at 101.0 runs at the next step, 101.05, which is still
      // within the tolerance.
      EXPECT_NEAR(log.times.back(), 101.0f, 0.051) << "the release clicks";
    }
    EXPECT_EQ(guiQueuedCallCount(), 0) << "no repeat left queued";
  }
}

TEST_F(Buttons, DestroyingAHeldRepeatingButtonLeavesNoRepeatQueued) {
  auto* held = new GUIButton;  // in no tree, so no touch is cancelled first
  held->autoRepeat = true;
  held->callback = GUIFunctionCallback::make(onCallback);
  // Pressing a repeating button queues its first repeat at once, with no touch involved.
  held->setPressed(true);
  EXPECT_EQ(guiQueuedCallCount(), 1);
  // Drops the last reference. The destructor has to take the queued repeat out, or the queue would
  // later call into a destroyed button.
  held->decref();
  EXPECT_EQ(guiQueuedCallCount(), 0);
  // One second is past the half second before a first repeat, so a call left behind would have run
  // here.
  at(1);
  EXPECT_TRUE(log.args.empty());
}

TEST_F(Buttons, PressedStateSwapsTheLook) {
  button->states[GUIButton::NORMAL].backgroundColour = 0xffff0000;
  button->states[GUIButton::PRESSED].backgroundColour = 0xff00ff00;
  button->states[GUIButton::PRESSED].labelColour = 0xffffffff;
  // Writing to states changes nothing on screen by itself; updateAppearance copies the current
  // state's colours to the background and label. Presses and releases do this copy themselves.
  button->updateAppearance();
  EXPECT_EQ(button->background.color2, 0xffff0000u);
  EXPECT_EQ(button->label.color2, 0xff000000u);
  begin(1, 30, 30);
  EXPECT_EQ(button->background.color2, 0xff00ff00u);
  EXPECT_EQ(button->label.color2, 0xffffffffu);
  end(1, 30, 30);
  EXPECT_EQ(button->background.color2, 0xffff0000u);
}

TEST_F(Buttons, SameTextTwiceAsksForNoLayout) {
  // Clears the request left by the set-up, so that the flag read afterwards comes from setText
  // alone.
  button->layoutIfNeeded();
  button->setText("ok");
  EXPECT_TRUE(button->label.visible);
  EXPECT_TRUE(button->needsLayout) << "from empty to a text";
  button->layoutIfNeeded();
  button->setText("ok");
  EXPECT_FALSE(button->needsLayout);
  // A change between two non-empty texts leaves the arrangement as it was; a layout is asked for
  // when the label appears or disappears.
  button->setText("no");
  EXPECT_FALSE(button->needsLayout) << "one single-line text for another";
  button->setText("");
  EXPECT_FALSE(button->label.visible);
  EXPECT_TRUE(button->needsLayout);
}

TEST_F(Buttons, ContentReplacesTheIconAndLeavesWithTheNext) {
  auto* first = new GUIControl;
  auto* second = new GUIControl;
  button->setContent(first);
  // The icon leaves the tree when content arrives, though it remains a member of the button.
  EXPECT_EQ(button->icon.getParent(), nullptr);
  EXPECT_EQ(first->getParent(), button);
  button->setContent(second);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(button->getChildren().back(), second);
  // The test kept its own references so that first could still be queried after the button let go
  // of it; both are given up here.
  first->decref();
  second->decref();
}

// A content control of a fixed preferred size.
class Sized : public GUIControl {
 public:
  // A fixed size keeps the expected rectangles independent of images; at 20 by 10 the aspect is 2.
  explicit Sized(Vec2f s) : preferred(s) {}
  Vec2f getPreferredSize() override { return preferred; }
  Vec2f preferred;
};

class ButtonLayout : public Buttons {
 protected:
  void SetUp() override {
    Buttons::SetUp();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    button->label.font = font;  // line height 10
    // The fixture keeps its own reference, so the same control can be put in and taken out of the
    // button from row to row.
    content = new Sized({20, 10});
  }
  void TearDown() override {
    content->decref();
    Buttons::TearDown();
    // Deleted last, because the button's label points at the font until the base has taken the
    // tree down.
    font->deleteFont();
  }
  SGFont* font = nullptr;
  Sized* content = nullptr;
};

TEST_F(ButtonLayout, ContentAndTextShareTheButton) {
  struct Case {
    float w, h;
    const char* text;
    bool above;
    GUIMargins insets;
    Rectf content, label;
    const char* note;
  };
  // With 2 units kept free at the edges, a height of 30 gives content 26 high and 52 wide, and the
  // label from 54 to 98. At width 60 that would leave the label 4, so the content shrinks to 38 by
  // 19, with its offset of 5.5 coming out as 5. With the content above, 28 + 10 = 38 is centred in
  // 50, leaving 6 on top.
  const Case cases[] = {
      {100, 40, "", false, {5, 0, 5, 0}, {16, 2, 72, 36}, {}, "icon only, centred between the insets"},
      {100, 30, "ab", false, {}, {2, 2, 52, 26}, {54, 0, 44, 30}, "content left of the text at its aspect"},
      {60, 30, "ab", false, {}, {2, 5, 38, 19}, {40, 0, 18, 30}, "a narrow button shrinks the content"},
      {60, 50, "ab", true, {}, {2, 6, 56, 28}, {0, 34, 60, 10}, "content above the text"},
  };
  for (const Case& c : cases) {
    button->setContent(content);
    button->setText(c.text);
    button->contentAboveText = c.above;
    button->insets = c.insets;
    button->setRect(0, 0, c.w, c.h);
    // Called directly, so the result does not depend on whether the setters above asked for a
    // layout.
    button->layoutChildren();
    const Rectf r = content->getRect();
    EXPECT_EQ(r.x, c.content.x) << c.note;
    EXPECT_EQ(r.y, c.content.y) << c.note;
    EXPECT_EQ(r.width, c.content.width) << c.note;
    EXPECT_EQ(r.height, c.content.height) << c.note;
    if (*c.text) {
      const Rectf l = button->label.getRect();
      EXPECT_EQ(l.x, c.label.x) << c.note;
      EXPECT_EQ(l.y, c.label.y) << c.note;
      EXPECT_EQ(l.width, c.label.width) << c.note;
      EXPECT_EQ(l.height, c.label.height) << c.note;
    }
    // The background covers the whole button in each row, whatever the insets.
    const Rectf b = button->background.getRect();
    EXPECT_EQ(b.width, c.w);
    EXPECT_EQ(b.height, c.h);
  }
}

TEST_F(ButtonLayout, TextAloneFillsTheButton) {
  button->setText("ab");
  button->setRect(0, 0, 70, 30);
  button->layoutChildren();
  const Rectf l = button->label.getRect();
  // Without content the label gets the full width, not the width less the 2 units kept free beside
  // content.
  EXPECT_EQ(l.width, 70);
  EXPECT_EQ(l.height, 30);
}

TEST_F(ButtonLayout, PreferredSizeFitsTextContentAndRoundedCorners) {
  struct Case {
    const char* text;
    bool withContent;
    int mode;
    float sliceSize, marginUnits;
    Vec2f size;
    const char* note;
  };
  // Plain text needs 4 + 20 + 1 + 4 = 29 by 10 + 1 = 11. Content beside it is scaled to that
  // height of 11, so at aspect 2 it adds 22. With nine-part corners of 6, two of them make 12,
  // which is added to the content's width of 20 and exceeds its height of 10.
  const Case cases[] = {
      {"ab", false, GUIImage::STRETCHED, 0, 0, {4 + 20 + 1 + 4, 11}, "text and margins"},
      {"ab", true, GUIImage::STRETCHED, 0, 0, {4 + 25 + 22, 11}, "content scaled to the text height"},
      {"", true, GUIImage::NINE_PART, 6, 0, {12 + 20, 12}, "content alone, rounded corners"},
      {"ab", false, GUIImage::NINE_PART, 6, 0.5f, {10 + 20 + 1 + 10, 11}, "margins in line heights"},
      {"", false, GUIImage::STRETCHED, 0, 0, {4 + 1, 1}, "nothing at all: the icon has no image"},
  };
  for (const Case& c : cases) {
    if (c.withContent) button->setContent(content);
    else button->setImage("");
    button->setText(c.text);
    button->background.mode = c.mode;
    button->background.sliceSize = c.sliceSize;
    button->marginUnits = c.marginUnits;
    const Vec2f s = button->getPreferredSize();
    EXPECT_FLOAT_EQ(s.x, c.size.x) << c.note;
    EXPECT_FLOAT_EQ(s.y, c.size.y) << c.note;
    EXPECT_FLOAT_EQ(button->getPreferredWidth(), c.size.x) << c.note;
    // The width passed in does not change the height of these single-line texts.
    EXPECT_FLOAT_EQ(button->getPreferredHeight(500), c.size.y) << c.note;
  }
}

// A toggle at (20, 20, 60, 40).
class Toggles : public Buttons {
 protected:
  void SetUp() override {
    Buttons::SetUp();
    toggle = new GUIBoolButtonBase;
    // Placed at x 100 to 160, clear of the inherited button at 20 to 80, so touches at x 110 reach
    // the toggle alone.
    toggle->setRect(100, 20, 60, 40);
    toggle->tag = 9;
    toggle->callback = GUIFunctionCallback::make(onCallback);
    root->addChild(toggle);
    toggle->decref();
  }
  GUIBoolButtonBase* toggle = nullptr;
};

TEST_F(Toggles, PressAndReleaseInsideFlipsTheValue) {
  // Both rounds use the same toggle, which starts off, so the order matters: the first press turns
  // it on and the second turns it off again.
  for (bool expected : {true, false}) {
    log = Heard();
    begin(1, 110, 30);
    EXPECT_TRUE(toggle->pressed);
    end(1, 110, 30);
    guiRunCalls();
    EXPECT_EQ(toggle->value, expected);
    ASSERT_EQ(log.args.size(), 1u);
    EXPECT_EQ(log.args[0].object, toggle);
    // The tag fills the low 32 bits and the new value sits above it: on gives 4294967296 + 9, off
    // gives plain 9. The cast comes before the shift because 32 places would not fit in an int.
    EXPECT_EQ(log.args[0].value1, 9 | (int64_t(expected) << 32)) << "tag low, value high";
    EXPECT_EQ(log.sounds, std::vector<int>{expected ? 5 : 6});
  }
}

TEST_F(Toggles, ReleaseOutsideWheelAndSecondTouchesLeaveTheValue) {
  begin(1, 110, 30);
  move(1, 10, 90);
  EXPECT_FALSE(toggle->pressed);
  end(1, 10, 90);
  GUIPointerEvent wheel = guitest::pointer(2, 110, 30);
  wheel.type = GUIPointerEvent::MouseWheel;
  root->pointerBegin(1, &wheel);
  EXPECT_FALSE(toggle->pressed);
  root->pointerEnded(1, &wheel);
  begin(3, 110, 30);
  begin(4, 120, 30);
  EXPECT_EQ(toggle->touches.size(), 1u) << "a second touch while pressed is ignored";
  // Touch 3 is the one being tracked, so cancelling it ends the press without a flip. The end of
  // touch 4, which was ignored from the start, must not count as a release inside.
  cancel(3, 110, 30);
  end(4, 120, 30);
  guiRunCalls();
  EXPECT_FALSE(toggle->value);
  EXPECT_TRUE(log.args.empty());
}

TEST_F(Toggles, SetValueReportsOnlyChangesItIsToldToReport) {
  // The last argument asks for a callback. The toggle's result tells whether the value changed, so
  // it is false here despite the request and true on the next line without one.
  EXPECT_FALSE(toggle->setValue(false, false, true)) << "unchanged";
  EXPECT_TRUE(toggle->setValue(true, false, false));
  EXPECT_TRUE(toggle->value);
  guiRunCalls();
  EXPECT_TRUE(log.args.empty());
  // The base class returns the notify argument instead, so false does not mean that the value
  // stayed the same.
  GUIBoolBase plain;
  plain.callback = GUIFunctionCallback::make(onCallback);
  EXPECT_FALSE(plain.setValue(true, false, false)) << "the base answers notify";
  EXPECT_TRUE(plain.value);
  EXPECT_TRUE(plain.setValue(false, false, true));
  guiRunCalls();
  EXPECT_EQ(log.args.size(), 1u);
}

// The window cleared to black; the button's looks are plain colours.
class ButtonDrawing : public Buttons {
 protected:
  void SetUp() override {
    Buttons::SetUp();
    // Makes the root as large as the window, so that GUI coordinates and the pixel positions read
    // back agree.
    root->setSize(glwindow::kWidth, glwindow::kHeight);
    button->setRect(8, 8, 40, 40);
    button->states[GUIButton::NORMAL].backgroundColour = 0xffff0000;
    button->states[GUIButton::PRESSED].backgroundColour = 0xff0000ff;
    button->updateAppearance();
    // Begun after the controls are set up and ended before they are torn down.
    window.begin();
  }
  void TearDown() override {
    window.end();
    Buttons::TearDown();
  }
  static uint32_t colourAt(int x, int y) { return WindowDrawing::colourAt(x, y); }
  WindowDrawing window;
};

TEST_F(ButtonDrawing, PressedButtonShowsItsPressedLookUntilReleased) {
  root->draw();
  // The colours are set with an alpha byte on top, while colourAt gives the bare red, green and
  // blue.
  EXPECT_EQ(colourAt(20, 20), 0xff0000u) << "normal";
  begin(1, 20, 20);
  // Pixels change when the root is drawn, so each state needs its own draw before it is read.
  root->draw();
  EXPECT_EQ(colourAt(20, 20), 0x0000ffu) << "pressed";
  // The button covers 8 to 48 both ways: (9, 46) is just within its corner and (50, 50) just
  // beyond it.
  EXPECT_EQ(colourAt(9, 46), 0x0000ffu) << "pressed, at the corner";
  EXPECT_EQ(colourAt(50, 50), 0x000000u) << "outside the button";
  move(1, 60, 60);
  root->draw();
  EXPECT_EQ(colourAt(20, 20), 0xff0000u) << "finger moved out";
  move(1, 20, 20);
  end(1, 20, 20);
  root->draw();
  EXPECT_EQ(colourAt(20, 20), 0xff0000u) << "released";
}

}  // namespace
