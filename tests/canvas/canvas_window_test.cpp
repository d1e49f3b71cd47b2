// tests/canvas/canvas_window_test.cpp - a child window's drawing reaching the back-end shifted and clipped, and its keeping inside the parent.
#include "canvas/canvas_window.h"

#include "canvas/canvas_window_container.h"
#include "tests/canvas/recording_drawing.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// A 200 × 100 root drawn by a recorder, with a child at (10, 20), 30 × 40.
struct RootWithChild : ::testing::Test {
  // The recorder is linked before this body runs, so whatever the set-up sends is discarded at its
  // end and each test starts with an empty record. The child is declared last and so destroyed
  // first, while its parent still exists.
  RootWithChild() {
    root.setSize(200, 100);
    child.x = 10;
    child.y = 20;
    child.setSize(30, 40);
    root.add(&child);
    recorder.take();
  }
  CanvasWindowContainer root;
  RecordingDrawing recorder{&root};
  CanvasWindow child;
};

TEST_F(RootWithChild, ClipIsCutToTheWindowsRectangle) {
  struct Case {
    int x, y, w, h;
    const char* want;
  };
  // The clip is cut in the child's own coordinates and then shifted by (10, 20). From x 25 only 5
  // of the 10 columns are left before the edge at 30, which gives x 35 and width 5. From x -5 the
  // first 5 of 20 columns are lost, which leaves 15 from x 10.
  const Case cases[] = {
      {-5, -5, 100, 100, "setClip 10 20 30 40"},
      {5, 5, 10, 10, "setClip 15 25 10 10"},
      {25, 0, 10, 50, "setClip 35 20 5 40"},
      {-5, 10, 20, 10, "setClip 10 30 15 10"},
      {0, 0, 30, 40, "setClip 10 20 30 40"},
  };
  for (const Case& c : cases) {
    child.setClip(c.x, c.y, c.w, c.h);
    EXPECT_EQ(recorder.take(), Calls{c.want}) << c.x << " " << c.y << " " << c.w << " " << c.h;
  }
}

TEST_F(RootWithChild, PositionsAreShiftedAndEverythingElsePassesUnchanged) {
  struct Case {
    std::function<void(CanvasWindow&)> call;
    const char* want;
  };
  // In the two-point fillRect the second point is a size and stays 3 4, while in line it is a
  // position and becomes 13 24. The child's fillAll turns into a rectangle, because filling all of
  // the back-end would paint over the whole root.
  const Case cases[] = {
      {[](CanvasWindow& w) { w.fillRect(1, 2, 3, 4); }, "fillRect 11 22 3 4"},
      {[](CanvasWindow& w) { w.fillRect(CanvasPoint{1, 2}, CanvasPoint{3, 4}); }, "fillRectP 11 22 3 4"},
      {[](CanvasWindow& w) { w.fillAll(); }, "fillRect 10 20 30 40"},
      {[](CanvasWindow& w) { w.moveTo(1, 2); }, "moveTo 11 22"},
      {[](CanvasWindow& w) { w.lineTo(1, 2); }, "lineTo 11 22"},
      {[](CanvasWindow& w) { w.moveTo(CanvasPoint{1, 2}); }, "moveToP 11 22"},
      {[](CanvasWindow& w) { w.lineTo(CanvasPoint{1, 2}); }, "lineToP 11 22"},
      {[](CanvasWindow& w) { w.line(1, 2, 3, 4); }, "line 11 22 13 24"},
      {[](CanvasWindow& w) { w.line(CanvasPoint{1, 2}, CanvasPoint{3, 4}); }, "lineP 11 22 13 24"},
      {[](CanvasWindow& w) { w.dot(CanvasPoint{1, 2}, 3, 4); }, "dot 11 22 3 4"},
      {[](CanvasWindow& w) { w.setColor(1, 2, 3); }, "setColor 1 2 3"},
      {[](CanvasWindow& w) { w.setColor(1, 2, 3, 4); }, "setColorA 1 2 3 4"},
      {[](CanvasWindow& w) { w.setLineWidth(1.0); }, "setLineWidth 10"},
      {[](CanvasWindow& w) { w.setLineStyle(2); }, "setLineStyle 2"},
      {[](CanvasWindow& w) { w.drawText("ab", -1, 7); }, "drawText ab 7"},
  };
  for (const Case& c : cases) {
    c.call(child);
    EXPECT_EQ(recorder.take(), Calls{c.want});
  }
  child.resetState();
  EXPECT_TRUE(recorder.take().empty()) << "state is the back-end's own";
  // Measuring also goes through to the back-end: three characters of 4 pixels.
  EXPECT_EQ(child.textWidth("abc", -1), 12);
  recorder.lineHeight = 13;
  EXPECT_EQ(child.textHeight(), 13);
}

TEST_F(RootWithChild, NestedWindowsAddTheirOffsets) {
  root.remove(&child);
  CanvasWindowContainer middle;
  middle.x = 5;
  middle.y = 6;
  root.add(&middle);
  middle.add(&child);
  // The offsets of both levels are added: x is 1 + 10 + 5 = 16 and y is 1 + 20 + 6 = 27.
  child.fillRect(1, 1, 2, 2);
  EXPECT_EQ(recorder.take(), Calls{"fillRect 16 27 2 2"});
  recorder.originX = 100;
  CanvasPoint origin{1, 1};
  // The offsets are added to the point passed in, which starts at (1, 1), and the back-end's own
  // origin of 100 comes on top: 116.
  child.getOrigin(origin);
  EXPECT_EQ(origin.x, 116);
  EXPECT_EQ(origin.y, 27);
  middle.remove(&child);
  root.remove(&middle);
}

TEST(CanvasWindow, DetachedItDrawsNothingAndMeasuresOneLine) {
  CanvasWindow w;
  EXPECT_EQ(w.width, 100);
  EXPECT_EQ(w.height, 100);
  EXPECT_EQ(w.textHeight(), 1);
  EXPECT_EQ(w.textWidth("abc", -1), 0);
  w.fillRect(0, 0, 1, 1);
  w.refresh();  // safe without a parent
}

TEST_F(RootWithChild, RefreshReachesTheRealBackEnd) {
  // The request climbs from the child through its parent to the back-end linked with the root.
  child.refresh();
  EXPECT_EQ(recorder.refreshes, 1);
}

TEST_F(RootWithChild, ShrinkingTheParentKeepsTheChildInside) {
  struct Case {
    int childX, childY, parentW, parentH, lineHeight;
    int wantX, wantY, wantW, wantH;
    const char* note;
  };
  // A child that sticks out is moved first and shrunk only if it is larger than the parent: 200 -
  // 30 gives x 170, and 100 - 40 gives y 60. The lower limit of twice the text height wins over
  // the parent's size, so a parent of 8 by 8 still holds a child of 20 by 20.
  const Case cases[] = {
      {10, 20, 200, 100, 10, 10, 20, 30, 40, "fits: unchanged"},
      {10, 20, 25, 35, 10, 0, 0, 25, 35, "shrunk to the parent"},
      {10, 20, 8, 8, 10, 0, 0, 20, 20, "never below twice the text height"},
      {180, 20, 200, 100, 10, 170, 20, 30, 40, "moved left"},
      {10, 80, 200, 100, 10, 10, 60, 30, 40, "moved up"},
      {-10, 80, 200, 100, 10, 0, 60, 30, 40, "moved up, back to x 0"},
      {180, -5, 200, 100, 10, 170, 0, 30, 40, "moved left, back to y 0"},
  };
  for (const Case& c : cases) {
    root.setSize(200, 100);
    child.setSize(30, 40);
    // The position is written directly, and only after both sizes are restored, because resizing
    // the parent would pull a child that sticks out back in.
    child.x = c.childX;
    child.y = c.childY;
    recorder.lineHeight = c.lineHeight;
    const int before = child.changeCount;
    // Several cases pass the size the parent already has; the children must be fitted again even
    // then.
    root.setSize(c.parentW, c.parentH);
    EXPECT_EQ(child.x, c.wantX) << c.note;
    EXPECT_EQ(child.y, c.wantY) << c.note;
    EXPECT_EQ(child.width, c.wantW) << c.note;
    EXPECT_EQ(child.height, c.wantH) << c.note;
    if (c.wantX == c.childX && c.wantY == c.childY && c.wantW == 30 && c.wantH == 40) {
      // A child that already fits must not be told of a change.
      EXPECT_EQ(child.changeCount, before) << c.note;
    }
  }
}

TEST(CanvasWindow, WithoutABackEndTheSmallestSizeIsTwo) {
  CanvasWindowContainer parent;  // a root without a real back-end
  CanvasWindow child;
  parent.add(&child);
  // Without a back-end a line of text measures 1 pixel, so twice that, 2, is the limit, even
  // though the parent is only 1 wide.
  parent.setSize(1, 1);
  EXPECT_EQ(child.width, 2);
  EXPECT_EQ(child.height, 2);
  parent.remove(&child);
}

}  // namespace
