// tests/desktop/gui/controls/gui_slider_test.cpp - the slider's value from touches, its callbacks, clamping, highlight fade and clipped fill under Mesa.
#include "desktop/gui/controls/gui_slider.h"

#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include <algorithm>
#include <cstring>

namespace {

using guitest::GUIFixture;
using guitest::Recorder;

// One report of a slider callback: which callback, the value carried and the edit flag.
struct Report {
  char which;  // 'v' value, 'e' edit
  int32_t tag;
  float value;
  int64_t editing;
};
// The callbacks are plain functions without access to the fixture, so they reach its list through
// this pointer. It is null outside a running Sliders test, and record dereferences it unchecked.
std::vector<Report>* reports = nullptr;

// Splits value1 into two halves: the low 32 bits hold the tag, the high 32 bits hold the bit
// pattern of a float. Tag 7 with value 0.5 (bits 0x3f000000) arrives as 0x3f00000000000007. The
// bits are copied with memcpy because a cast would convert the integer to a number instead of
// reinterpreting it.
void record(char which, const GUICallbackArg& arg) {
  const uint32_t bits = uint32_t(uint64_t(arg.value1) >> 32);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  reports->push_back({which, int32_t(uint32_t(arg.value1)), v, arg.value2});
}
void onValue(const GUICallbackArg& arg, void*) { record('v', arg); }
void onEdit(const GUICallbackArg& arg, void*) { record('e', arg); }

// A 200 × 20 slider over 0..1 at (0, 40) of the 200 × 100 root, reporting at once.
class Sliders : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    reports = &heard;
    slider = new GUISlider;
    slider->setRect(0, 40, 200, 20);
    slider->tag = 7;
    slider->immediateCallbacks = true;
    slider->valueCallback = GUIFunctionCallback::make(onValue);
    slider->editCallback = GUIFunctionCallback::make(onEdit);
    root->addChild(slider);
    // Drops the reference from new. The tree's reference then keeps the slider alive, and the
    // member is a borrowed pointer.
    slider->decref();
  }
  void TearDown() override {
    // The base tears down first, so a callback that runs during it would still find a list to
    // write to.
    GUIFixture::TearDown();
    reports = nullptr;
  }

  std::vector<Report> heard;
  GUISlider* slider = nullptr;
};

TEST_F(Sliders, ATouchSetsTheValueUnderItsPositionAndClampsBeyondTheEnds) {
  struct Case {
    float x;
    float value;
    const char* note;
  };
  // The thumb is 20 wide, which leaves 180 of travel, and the value is (x - 10) / 180 clamped to
  // 0..1. For x = 55 that is 45 / 180 = 0.25.
  const Case cases[] = {
      {10, 0, "thumb centred on the start"}, {100, 0.5f, "middle"},     {190, 1, "thumb centred on the end"},
      {55, 0.25f, "a quarter"},              {-40, 0, "before the start"}, {260, 1, "past the end"},
  };
  for (const Case& c : cases) {
    // A starting value that no case expects, so a touch that changed nothing would fail.
    slider->setValue(0.75f);
    begin(1, 100, 50);
    move(1, c.x, 50);
    EXPECT_FLOAT_EQ(slider->value, c.value) << c.note;
    end(1, c.x, 50);
  }
}

TEST_F(Sliders, AnEditReportsItsStartValuesAndEndWithTheTagAndValue) {
  begin(1, 100, 50);
  move(1, 190, 50);
  end(1, 190, 50);
  ASSERT_EQ(heard.size(), 4u);
  // The press reports the start of the edit with the value from before the touch, 0, and then the
  // new value 0.5. The move reports 1. The release at the same place adds no further value report,
  // just the end of the edit.
  const char order[] = {'e', 'v', 'v', 'e'};
  const float values[] = {0, 0.5f, 1, 1};
  const int64_t editing[] = {1, 1, 1, 0};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(heard[i].which, order[i]) << i;
    EXPECT_EQ(heard[i].tag, 7) << i;
    EXPECT_FLOAT_EQ(heard[i].value, values[i]) << i;
    EXPECT_EQ(heard[i].editing, editing[i]) << i;
  }
  EXPECT_FALSE(slider->active);
  heard.clear();
  slider->setValue(0.3f);
  EXPECT_TRUE(heard.empty()) << "setValue runs no callback";
}

TEST_F(Sliders, ACancelledTouchRestoresTheStartValueAndReportsIt) {
  slider->setValue(0.25f);
  begin(1, 100, 50);
  move(1, 190, 50);
  // Drops the reports of the press and the move, so the two checked below come from the cancel:
  // first the restored value, then the end of the edit.
  heard.clear();
  cancel(1, 190, 50);
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].which, 'v');
  EXPECT_FLOAT_EQ(heard[0].value, 0.25f);
  EXPECT_EQ(heard[1].which, 'e');
  EXPECT_EQ(heard[1].editing, 0);
  EXPECT_FALSE(slider->active);
}

TEST_F(Sliders, ValuesClampIntoTheRangeWhicheverBoundIsLarger) {
  slider->minimum = 10;
  slider->maximum = 0;
  struct Case {
    float set, stored;
  };
  // With minimum 10 and maximum 0 the stored value must still lie in 0..10, so -5 becomes 0 and 20
  // becomes 10. A clamp that took minimum as the lower bound would get these wrong.
  const Case cases[] = {{-5, 0}, {5, 5}, {20, 10}, {10, 10}};
  for (const Case& c : cases) {
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value, c.stored) << c.set;
  }
  // A reversed range runs the other way along the track.
  begin(1, 10, 50);
  // At x = 10 the thumb is centred on the start of the track, which stands for minimum even when
  // that is the larger bound.
  EXPECT_FLOAT_EQ(slider->value, 10);
  end(1, 10, 50);
}

TEST_F(Sliders, ASliderThatCannotMoveKeepsItsValueAtTheMinimumAndTheThumbAtTheStart) {
  // The thumb is as long as the track here, so the travel is 20 - 20 = 0 and a position cannot be
  // divided by it.
  slider->setRect(0, 40, 20, 20);  // square: no travel
  begin(1, 15, 50);
  move(1, 5, 50);
  EXPECT_FLOAT_EQ(slider->value, 0);
  end(1, 5, 50);
  slider->setRect(0, 40, 200, 20);
  // The other zero divisor: the track has travel again, but the range is 3 - 3 = 0.
  slider->minimum = slider->maximum = 3;
  const Rectf thumb = slider->thumbRect(3);
  EXPECT_FLOAT_EQ(thumb.x, 0) << "an empty range puts the thumb at the start";
  EXPECT_FLOAT_EQ(thumb.width, 20);
}

TEST_F(Sliders, TheThumbIsASquareOfTheCrossSizeAlongEitherAxis) {
  struct Case {
    bool vertical;
    Rectf size, thumb;
  };
  // The thumb's offset is the value times the track length less the thumb: 0.5 × (200 - 20) = 90
  // across, 0.5 × (120 - 20) = 50 down.
  const Case cases[] = {
      {false, {0, 0, 200, 20}, {90, 0, 20, 20}},
      {true, {0, 0, 20, 120}, {0, 50, 20, 20}},
  };
  for (const Case& c : cases) {
    slider->vertical = c.vertical;
    slider->setRect(c.size);
    const Rectf t = slider->thumbRect(0.5f);
    EXPECT_FLOAT_EQ(t.x, c.thumb.x) << c.vertical;
    EXPECT_FLOAT_EQ(t.y, c.thumb.y) << c.vertical;
    EXPECT_FLOAT_EQ(t.width, c.thumb.width) << c.vertical;
    EXPECT_FLOAT_EQ(t.height, c.thumb.height) << c.vertical;
  }
  // A vertical slider reads the value from y.
  slider->setRect(0, 0, 20, 100);
  begin(1, 10, 90);
  // The travel is 100 - 20 = 80, so y = 90 gives (90 - 10) / 80 = 1.
  EXPECT_FLOAT_EQ(slider->value, 1);
  end(1, 10, 90);
}

TEST_F(Sliders, TheSliderTakesTheTouchFromOthersOnlyOnceItMovedHalfTheDragThreshold) {
  // A parent that captures first and still offers the touch to the slider.
  putUnderCapturingParent(slider, 0, 40, 200, 20);
  begin(1, 100, 50);
  // 4 pixels along the axis are too few to claim the touch, while the 6 pixels further below are
  // enough.
  move(1, 104, 50);
  EXPECT_FALSE(slider->touchClaimed);
  // Empties the journal, so that the parent's cancel looked for below belongs to the later moves.
  take();
  move(1, 100, 56);  // across the axis: not a slide
  EXPECT_FALSE(slider->touchClaimed);
  move(1, 106, 50);
  EXPECT_TRUE(slider->touchClaimed);
  const guitest::Journal j = take();
  EXPECT_NE(std::find(j.begin(), j.end(), "parent.cancelled"), j.end());
  end(1, 106, 50);
}

TEST_F(Sliders, ADisabledSliderIgnoresTouchesAndTakesNoFocus) {
  slider->disabled = true;
  // Disabling stops touches but not setValue. The press at x = 190 would otherwise give 1.
  slider->setValue(0.2f);
  begin(1, 190, 50);
  end(1, 190, 50);
  EXPECT_FLOAT_EQ(slider->value, 0.2f);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(slider->canFocus());
}

TEST_F(Sliders, TheContentSitsOnTheThumb) {
  Recorder* knob = new Recorder(journal, "knob");
  slider->setContent(knob);
  knob->decref();
  slider->setValue(0.5f);
  root->draw();
  const Rectf r = knob->getRect();
  // The content takes the thumb's place: 0.5 × (200 - 20) = 90, with the thumb's width of 20.
  EXPECT_FLOAT_EQ(r.x, 90);
  EXPECT_FLOAT_EQ(r.width, 20);
  slider->setContent(nullptr);
  EXPECT_EQ(slider->indexOfChild(knob), -1);
}

TEST_F(Sliders, SwitchingTheHighlightOffMidwayFadesBackFromTheLevelReached) {
  slider->highlightFrom = 0xff000000;
  slider->highlightTo = 0xffffffff;
  slider->setHighlighted(true);
  // This draw marks the start of the fade, so the level is still 0. The later times are measured
  // from here.
  slider->draw();
  EXPECT_FLOAT_EQ(slider->highlightLevel, 0);
  setTime(100.2);
  slider->draw();
  const float reached = slider->highlightLevel;
  // 0.2 seconds into a fade of half a second is 0.4 of the way, before easing.
  EXPECT_NEAR(reached, guiEaseSmooth(0.4f), 1e-3);
  slider->setHighlighted(false);
  // Drawn at the same time as the draw before, so any difference in level would come from the
  // change of direction alone.
  slider->draw();
  EXPECT_NEAR(slider->highlightLevel, reached, 1e-3) << "no jump when the fade turns";
  setTime(100.3);
  slider->draw();
  EXPECT_LT(slider->highlightLevel, reached);
  EXPECT_GT(slider->highlightLevel, 0);
  // 0.8 seconds after the turn, longer than a whole fade, so the level must have settled at
  // exactly 0.
  setTime(101);
  slider->draw();
  EXPECT_FLOAT_EQ(slider->highlightLevel, 0);
  EXPECT_EQ(slider->color, 0xff000000u) << "without a track the slider's own colour shows the level";
}

// A 60 × 10 slider at (2, 20) of a window-sized root, drawn into the cleared window.
class SliderDrawing : public guitest::OnWindow<GUIFixture> {
 protected:
  static uint32_t colourAt(int x, int y) { return WindowDrawing::colourAt(x, y); }
};

TEST_F(SliderDrawing, TheFillShowsFromTheStartUpToTheThumbsMiddle) {
  GUISlider* s = new GUISlider;
  s->setRect(2, 20, 60, 10);
  s->highlightFrom = s->highlightTo = 0xffff0000;  // the track's tint: red at any level
  s->track.setVisible(true);
  s->fill.setVisible(true);
  s->fill.color2 = 0xff00ff00;
  root->addChild(s);
  s->decref();
  struct Case {
    float value;
    int lastFill;  // screen x of the last fill column: 2 + int(thumb x + 5) - 1
  };
  // The thumb is 10 wide and travels 50. At 0.25 it starts at 12.5 and its middle is 17.5, cut to
  // 17, so the last fill column is 2 + 17 - 1 = 18. At 1 it is 2 + 55 - 1 = 56, at 0 it is 2 + 5 -
  // 1 = 6.
  const Case cases[] = {{0.25f, 18}, {1, 56}, {0, 6}};
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    s->setValue(c.value);
    root->draw();
    EXPECT_EQ(colourAt(c.lastFill, 25), 0x00ff00u) << c.value << ": fill up to the thumb's middle";
    // Two columns on, which leaves one column at the boundary unchecked.
    EXPECT_EQ(colourAt(c.lastFill + 2, 25), 0xff0000u) << c.value << ": track beyond it";
    EXPECT_EQ(colourAt(3, 25), 0x00ff00u) << c.value << ": fill from the start";
    EXPECT_EQ(colourAt(30, 35), 0x000000u) << c.value << ": nothing below the slider";
  }
  // The fill is drawn under a clip, and that clip must be gone again once the draw is over.
  EXPECT_EQ(clipDepth(), 0);
}

}  // namespace
