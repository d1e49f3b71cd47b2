// tests/desktop/gui/controls/gui_switches_test.cpp - toggling and dragging switches, the knob and label placement of the four switches, and the split backgrounds under Mesa.
#include "desktop/gui/controls/gui_switch.h"
#include "desktop/gui/controls/gui_switch2.h"
#include "desktop/gui/controls/gui_switch3.h"
#include "desktop/gui/controls/gui_switch_base.h"
#include "desktop/gui/controls/gui_switch_with_labels.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include <algorithm>

namespace {

using guitest::GUIFixture;
using guitest::Recorder;

struct Heard {
  std::vector<GUICallbackArg> args;
  std::vector<int> sounds;
};
// The callback and the sound hook are plain functions, so they reach the fixture's log through
// this pointer. It must be set before either can run.
Heard* heard = nullptr;
void onCallback(const GUICallbackArg& arg, void*) { heard->args.push_back(arg); }
void onSound(int kind) { heard->sounds.push_back(kind); }

// A switch base that keeps the knob positions it is handed.
class ProbeSwitch : public GUISwitchBase {
 public:
  // Recording the position instead of placing a knob lets the tests read the animation and drag
  // results of the base class directly.
  void setKnobPosition(float p) override { positions.push_back(p); }
  std::vector<float> positions;
};

// A control of a fixed preferred size, to stand for a label.
class Sized : public GUIControl {
 public:
  // A fixed size makes the preferred size of a switch with labels a matter of simple arithmetic.
  Sized(float w, float h) : preferred{w, h} {}
  Vec2f getPreferredSize() override { return preferred; }
  Vec2f preferred;
};

// A 100 × 40 probe switch at (50, 30) of the 200 × 100 root, reporting at once.
class Switches : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    heard = &log;
    guiServices().soundHook = onSound;
    probe = new ProbeSwitch;
    probe->setRect(50, 30, 100, 40);
    probe->tag = 9;
    probe->immediateCallbacks = true;
    probe->callback = GUIFunctionCallback::make(onCallback);
    root->addChild(probe);
    probe->decref();
  }
  void TearDown() override {
    GUIFixture::TearDown();
    heard = nullptr;
  }
  // The knob position of a draw at GUI time 100 + t.
  float positionAt(double t) {
    setTime(100 + t);
    probe->draw();
    return probe->positions.back();
  }
  // A press at (60, 50), moves by each dx from it, then the release at the last.
  void drag(std::initializer_list<float> dxs) {
    begin(1, 60, 50);
    float last = 0;
    // Distances count from the press, not from the move before: {20, 0.5} goes to x = 80 and then
    // back to 60.5. The assignment inside the expression keeps the last distance for the release.
    for (float dx : dxs) move(1, 60 + (last = dx), 50);
    end(1, 60 + last, 50);
  }

  Heard log;
  ProbeSwitch* probe = nullptr;
};

TEST_F(Switches, ATapTogglesNotifiesAndAnimatesOverAQuarterSecond) {
  begin(1, 60, 50);
  end(1, 60, 50);
  EXPECT_TRUE(probe->value);
  ASSERT_EQ(log.args.size(), 1u);
  EXPECT_EQ(log.args[0].object, probe);
  // The tag is in the low 32 bits and the new value in the high ones, so tag 9 switched on arrives
  // as 9 + 2^32.
  EXPECT_EQ(log.args[0].value1, 9 | (int64_t(1) << 32));
  EXPECT_EQ(log.sounds, std::vector<int>{GUISwitchBase::SOUND_ON});
  EXPECT_FLOAT_EQ(positionAt(0), 0);
  // Cleared by hand, so the next check sees just what the next draw asked for.
  root->dirty = false;
  EXPECT_FLOAT_EQ(positionAt(0.125), 0.5f);
  EXPECT_TRUE(root->dirty) << "a running animation asks for the next frame";
  root->dirty = false;
  EXPECT_FLOAT_EQ(positionAt(0.25), 1);
  // A start time of 0 stands for no running animation.
  EXPECT_EQ(probe->animStartTime, 0);
  EXPECT_FALSE(root->dirty) << "a finished animation asks for nothing";
  begin(1, 60, 50);
  end(1, 60, 50);
  EXPECT_FALSE(probe->value);
  // A quarter of the way in time is eased to 3/16 - 2/64 = 0.15625, so on the way back the knob
  // stands at 0.84375.
  EXPECT_NEAR(positionAt(0.25 + 0.0625), 1 - 0.15625f, 1e-4) << "turning off runs the mirror image";
  EXPECT_EQ(log.sounds.back(), GUISwitchBase::SOUND_OFF);
}

TEST_F(Switches, AReleaseOutsideAfterAShortMoveDoesNotToggle) {
  begin(1, 145, 50);
  move(1, 152, 50);  // 7 px: no drag yet, and outside
  end(1, 152, 50);
  EXPECT_FALSE(probe->value);
  EXPECT_TRUE(log.args.empty());
}

TEST_F(Switches, ADragDecidesTheValueByHowFarTheKnobWent) {
  struct Case {
    bool from;
    std::initializer_list<float> dxs;
    bool to;
    const char* note;
  };
  // The distance is divided by the switch's width of 100, so 0.5 pixels are 0.005 and 2 pixels
  // 0.02. The leading 20 in some cases gets the drag going, because such small moves would not
  // start one by themselves. Once a drag runs, a small distance from the old end is enough to
  // change the value, far less than half way.
  const Case cases[] = {
      {false, {50}, true, "off dragged half way turns on"},
      {false, {20, 0.5f}, false, "off dragged back to 0.005 stays off"},
      {false, {20, 2}, true, "off dragged to 0.02 turns on"},
      {true, {-20, -0.5f}, true, "on dragged back to 0.995 stays on"},
      {true, {-20, -2}, false, "on dragged to 0.98 turns off"},
      {true, {30}, true, "on dragged further on stays on"},
  };
  for (const Case& c : cases) {
    // Sets the starting state without a report. The log is emptied after it by assignment, which
    // keeps the object that heard points to.
    probe->setValue(c.from, false, false);
    log = Heard();
    drag(c.dxs);
    EXPECT_EQ(probe->value, c.to) << c.note;
    EXPECT_FALSE(probe->dragging) << c.note;
    EXPECT_EQ(probe->animStartTime, 0) << c.note << ": no animation after a drag";
    // A drag that ends on the old value must stay silent, and a change must be reported once, not
    // for each move.
    EXPECT_EQ(log.args.size(), c.from != c.to ? 1u : 0u) << c.note;
    EXPECT_FLOAT_EQ(positionAt(0), c.to ? 1 : 0) << c.note;
  }
}

TEST_F(Switches, WhileDraggingTheKnobFollowsTheFingerAndACancelLeavesTheValue) {
  begin(1, 60, 50);
  move(1, 85, 50);
  EXPECT_TRUE(probe->dragging);
  // The finger is 25 pixels from the press on a switch 100 wide.
  EXPECT_FLOAT_EQ(positionAt(0), 0.25f);
  move(1, 20, 50);
  EXPECT_FLOAT_EQ(positionAt(0), 0) << "clamped at the off end";
  // A release this far out, 50 pixels from the press, would turn the switch on, so the unchanged
  // value below is the work of the cancel.
  move(1, 110, 50);
  cancel(1, 110, 50);
  EXPECT_FALSE(probe->value);
  EXPECT_FALSE(probe->dragging);
  EXPECT_TRUE(log.args.empty());
  EXPECT_FLOAT_EQ(positionAt(0), 0);
}

TEST_F(Switches, ADragTakesTheTouchFromTheOtherReceivers) {
  putUnderCapturingParent(probe, 50, 30, 100, 40);
  begin(1, 60, 50);
  // 5 pixels are not yet a drag. The journal is emptied after this move, so the parent's cancel
  // found below comes from the longer one.
  move(1, 65, 50);
  take();
  move(1, 80, 50);
  const guitest::Journal j = take();
  EXPECT_NE(std::find(j.begin(), j.end(), "parent.cancelled"), j.end());
  EXPECT_TRUE(probe->dragging);
  end(1, 80, 50);
}

TEST_F(Switches, SettingTheSameValueNotifiesNobody) {
  // The result tells whether the value changed: false here, true for the real change below.
  EXPECT_FALSE(probe->setValue(false, true, true));
  EXPECT_TRUE(log.args.empty());
  EXPECT_EQ(probe->animStartTime, 0);
  EXPECT_TRUE(probe->setValue(true, false, true));
  EXPECT_EQ(log.args.size(), 1u);
}

TEST_F(Switches, TheLabelledSwitchesPlaceTheKnobInsideItsInset) {
  GUISwitch2* two = new GUISwitch2(nullptr, nullptr);
  GUISwitch3* three = new GUISwitch3(nullptr, nullptr);
  for (GUISwitchWithLabels* s : {static_cast<GUISwitchWithLabels*>(two), static_cast<GUISwitchWithLabels*>(three)}) {
    s->knobInset = 0.15f;
    s->setRect(0, 0, 100, 40);
    struct Case {
      float p, x;
    };
    // The inset is a share of the height: 0.15 × 40 = 6. The knob is 40 - 2 × 6 = 28 on a side and
    // travels 100 - 12 - 28 = 60, so x = 6 + 60p, which gives 36 half way.
    for (const Case& c : {Case{0, 6}, Case{1, 66}, Case{0.5f, 36}}) {
      s->setKnobPosition(c.p);
      const Rectf k = s->knob.getRect();
      EXPECT_FLOAT_EQ(k.x, c.x) << c.p;
      EXPECT_FLOAT_EQ(k.y, 6) << c.p;
      EXPECT_FLOAT_EQ(k.width, 28) << c.p;
      EXPECT_FLOAT_EQ(k.height, 28) << c.p;
    }
    s->decref();
  }
}

TEST_F(Switches, TheLabelledSwitchPrefersRoomForTheWiderLabelBesideTheKnob) {
  struct Case {
    Vec2f off, on;  // 0 × 0: no label
    bool compact;
    Vec2f preferred;
    const char* note;
  };
  // The width is the wider label plus a knob as wide as the switch is high: 100 + 20 = 120, or 100
  // + 10 = 110 when compact. A label of 10 × 20 would give 30, which is raised to twice the
  // height, 40. With two labels the maxima are taken separately: 80 wide and 24 high give 104 ×
  // 24.
  const Case cases[] = {
      {{0, 0}, {0, 0}, false, {60, 30}, "no labels"},
      {{100, 20}, {0, 0}, false, {120, 20}, "one label"},
      {{0, 0}, {100, 20}, true, {110, 20}, "compact: half a knob"},
      {{10, 20}, {0, 0}, false, {40, 20}, "at least twice as wide as high"},
      {{60, 10}, {80, 24}, false, {104, 24}, "the wider and the higher label"},
  };
  for (const Case& c : cases) {
    Sized* off = c.off.x > 0 ? new Sized(c.off.x, c.off.y) : nullptr;
    Sized* on = c.on.x > 0 ? new Sized(c.on.x, c.on.y) : nullptr;
    GUISwitchWithLabels* s = new GUISwitchWithLabels(off, on);
    if (c.compact) s->setCompact();
    const Vec2f p = s->getPreferredSize();
    EXPECT_FLOAT_EQ(p.x, c.preferred.x) << c.note;
    EXPECT_FLOAT_EQ(p.y, c.preferred.y) << c.note;
    // The switch goes first. The test still holds its own references to the labels and drops them
    // afterwards, skipping the absent ones.
    s->decref();
    if (off) off->decref();
    if (on) on->decref();
  }
}

TEST_F(Switches, ReplacedLabelsStayBelowTheKnobAndTheOutline) {
  Sized* a = new Sized(10, 10);
  Sized* b = new Sized(10, 10);
  GUISwitch3* s = new GUISwitch3(a, b);
  using Children = std::vector<GUIControl*>;
  EXPECT_EQ(s->getChildren(), (Children{&s->onImage, &s->offImage, a, b, &s->knob, &s->outline}));
  Sized* c = new Sized(10, 10);
  // The label a changes from the first role to the second, so it must neither be lost nor appear
  // twice. The order of the children has to hold as well: labels after the two images, before the
  // knob and the outline.
  s->setLabels(c, a);  // a new label and an old one in the other role
  EXPECT_EQ(s->getChildren(), (Children{&s->onImage, &s->offImage, c, a, &s->knob, &s->outline}));
  // The test's own reference keeps b alive, so it can still be asked for its parent after the
  // switch let go of it.
  EXPECT_EQ(b->getParent(), nullptr);
  s->setLabels(nullptr, nullptr);
  EXPECT_EQ(s->getChildren(), (Children{&s->onImage, &s->offImage, &s->knob, &s->outline}));
  s->decref();
  for (Sized* l : {a, b, c}) l->decref();
}

TEST_F(Switches, SlidingLabelsFollowTheKnobAndHideWhenPushedOut) {
  Sized* off = new Sized(10, 10);
  Sized* on = new Sized(10, 10);
  GUISwitch2* s = new GUISwitch2(off, on);
  s->setRect(0, 0, 100, 40);  // knob 40, travel 60
  struct Case {
    float p;
    bool onShown, offShown;
    float onX, offX;
  };
  // Both labels are 60 wide and move with the knob: the on label is at 60p - 60, the off label at
  // 40 + 60p. Half way that is -30 and 70. At p = 0 the on label would be at -60 and at p = 1 the
  // off label at 100, wholly outside, so they are hidden and the 0 in their column is not checked.
  const Case cases[] = {{0, false, true, 0, 40}, {1, true, false, 0, 0}, {0.5f, true, true, -30, 70}};
  for (const Case& c : cases) {
    s->setKnobPosition(c.p);
    EXPECT_EQ(on->visible, c.onShown) << c.p;
    EXPECT_EQ(off->visible, c.offShown) << c.p;
    if (c.onShown) {
      EXPECT_FLOAT_EQ(on->getRect().x, c.onX) << c.p;
    }
    if (c.offShown) {
      EXPECT_FLOAT_EQ(off->getRect().x, c.offX) << c.p;
    }
    EXPECT_FLOAT_EQ(on->getRect().width, 60) << c.p;
  }
  s->setCompact();
  s->setKnobPosition(0);
  // The label now begins at the knob's middle, 20, and gains the other half of the knob in width:
  // 100 - 20 = 80.
  EXPECT_FLOAT_EQ(off->getRect().x, 20) << "compact: half a knob from it";
  EXPECT_FLOAT_EQ(off->getRect().width, 80);
  s->decref();
  off->decref();
  on->decref();
}

TEST_F(Switches, TheSplitSwitchShowsOnlyTheSideOfItsStateAtEitherEnd) {
  Sized* off = new Sized(10, 10);
  Sized* on = new Sized(10, 10);
  GUISwitch3* s = new GUISwitch3(off, on);
  s->setRect(0, 0, 100, 40);
  struct Case {
    float p;
    bool onShown, offShown;
  };
  for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{0.5f, true, true}}) {
    s->setKnobPosition(c.p);
    EXPECT_EQ(s->onImage.visible, c.onShown) << c.p;
    EXPECT_EQ(on->visible, c.onShown) << c.p;
    EXPECT_EQ(s->offImage.visible, c.offShown) << c.p;
    EXPECT_EQ(off->visible, c.offShown) << c.p;
  }
  // Read after the half-way case: unlike the sliding labels, these stay at their ends while the
  // knob moves, the off label filling the 60 pixels beyond the knob's place at the start.
  EXPECT_FLOAT_EQ(on->getRect().x, 0);
  EXPECT_FLOAT_EQ(off->getRect().x, 40);
  EXPECT_FLOAT_EQ(off->getRect().width, 60);
  s->decref();
  off->decref();
  on->decref();
}

TEST_F(Switches, TheStripSwitchBlendsItsTwoTextureWindows) {
  GUISwitch* s = new GUISwitch;
  EXPECT_FLOAT_EQ(s->offTransform.scale.x, 1) << "defined before anyone sets them";
  s->offTransform = {{0, 0}, {0.5f, 1}};
  s->onTransform = {{0.5f, 0.2f}, {0.5f, 1}};
  struct Case {
    float p, offsetX, offsetY;
  };
  // The offset goes in a straight line from the off window to the on window, in x and y alike:
  // half way it is (0.25, 0.1). Both windows have the same x scale, so that must not change on the
  // way.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0.5f, 0.2f}, Case{0.5f, 0.25f, 0.1f}}) {
    s->setKnobPosition(c.p);
    EXPECT_FLOAT_EQ(s->strip.texOffset.x, c.offsetX) << c.p;
    EXPECT_FLOAT_EQ(s->strip.texOffset.y, c.offsetY) << c.p;
    EXPECT_FLOAT_EQ(s->strip.texScale.x, 0.5f) << c.p;
  }
  EXPECT_EQ(s->getChildren(), (std::vector<GUIControl*>{&s->strip, &s->overlay}));
  s->decref();
}

// A 60 × 20 split switch at (0, 20) of a window-sized root: on blue, off red, a green knob, no outline.
class SwitchDrawing : public guitest::OnWindow<GUIFixture> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    sw = new GUISwitch3(nullptr, nullptr);
    sw->setRect(0, 20, 60, 20);  // knob 20, travel 40
    sw->setStateColors(0xffff0000, 0xff0000ff);
    sw->knob.color2 = 0xff00ff00;
    // Fully transparent, so the sampled pixels show the knob or a background.
    sw->outline.color2 = 0;
    root->addChild(sw);
    sw->decref();
  }
  static uint32_t colourAt(int x, int y) { return WindowDrawing::colourAt(x, y); }
  GUISwitch3* sw = nullptr;
};

TEST_F(SwitchDrawing, WhileMovingTheOnBackgroundShowsLeftOfTheKnobCentreAndTheOffOneRightOfIt) {
  struct Case {
    bool value, dragging;
    float dragPosition;
    int leftX;
    uint32_t left, middle, right;  // at x leftX, 30, 55
    const char* note;
  };
  // The knob covers 40p to 40p + 20 and the backgrounds meet at its centre, 40p + 10. Half way the
  // knob covers 20 to 40, so x = 5 is blue, 30 green and 55 red. At 0.1 it covers 4 to 24, which
  // is why the left sample moves to x = 1: at 5 it would hit the knob.
  const Case cases[] = {
      {false, false, 0, 5, 0x00ff00, 0xff0000, 0xff0000, "off: knob at the start, off background"},
      {true, false, 0, 5, 0x0000ff, 0x0000ff, 0x00ff00, "on: knob at the end, on background"},
      {false, true, 0.5f, 5, 0x0000ff, 0x00ff00, 0xff0000, "half way: split at the knob centre"},
      {false, true, 0.1f, 1, 0x0000ff, 0xff0000, 0xff0000, "just moved: a sliver of on left of the knob"},
  };
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    sw->setValue(c.value, false, false);
    // The drag state is written straight into the fields, without touches, so the redraw is asked
    // for explicitly below.
    sw->dragging = c.dragging;
    sw->dragPosition = c.dragPosition;
    sw->invalidate();
    root->draw();
    EXPECT_EQ(colourAt(c.leftX, 30), c.left) << c.note;
    EXPECT_EQ(colourAt(30, 30), c.middle) << c.note;
    EXPECT_EQ(colourAt(55, 30), c.right) << c.note;
    // The split is drawn with clips, and none may be left over for whatever is drawn next.
    EXPECT_EQ(clipDepth(), 0) << c.note;
  }
}

}  // namespace
