// tests/desktop/gui/gui_containers_test.cpp - containers that shape and block what lies inside them.
#include "desktop/gui/gui_blocker.h"
#include "desktop/gui/gui_borrow.h"
#include "desktop/gui/gui_function_callback.h"
#include "desktop/gui/gui_keep_aspect.h"
#include "desktop/gui/gui_settings.h"
#include "desktop/gui/gui_tooltip_info.h"
#include "tests/desktop/gui/gui_test_support.h"

namespace {

using guitest::GUIFixture;
using guitest::Journal;
using guitest::Recorder;

using Containers = GUIFixture;

TEST_F(Containers, KeepAspectCentresItsFirstChild) {
  struct Case {
    float w, h, aspect;
    Rectf child;
  };
  // The child takes the largest size of the given aspect, centred: at 200 x 100 and aspect 1 it is
  // 100 wide, leaving 50 on either side; at aspect 4 it is 50 high, leaving 25 above and below. At
  // 101 x 100 half of the spare pixel is dropped, so x stays 0.
  for (const Case& c : {Case{200, 100, 1, {50, 0, 100, 100}}, Case{100, 200, 1, {0, 50, 100, 100}},
                        Case{200, 100, 4, {0, 25, 200, 50}}, Case{101, 100, 1, {0, 0, 100, 100}}}) {
    auto* keep = new GUIKeepAspect(c.aspect);
    root->addChild(keep);
    keep->decref();
    Recorder* child = add(keep, "child", 0, 0, 1, 1);
    add(keep, "second", 3, 4, 5, 6);
    keep->setRect(0, 0, c.w, c.h);
    keep->layoutIfNeeded();
    const Rectf r = child->getRect();
    EXPECT_EQ(r.x, c.child.x) << c.w << "x" << c.h << " aspect " << c.aspect;
    EXPECT_EQ(r.y, c.child.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.width, c.child.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.child.height) << c.w << "x" << c.h;
    EXPECT_EQ(keep->getChildren()[1]->getRect().x, 3) << "only the first child is placed";
    // Empties the root for the next case.
    keep->removeFromParent();
  }
}

TEST_F(Containers, BorrowStretchesEveryChildAndKeepsOneOnlyChild) {
  auto* borrow = new GUIBorrow();
  root->addChild(borrow);
  borrow->decref();
  EXPECT_EQ(borrow->firstChild(), nullptr);
  Recorder* a = add(borrow, "a", 1, 2, 3, 4);
  Recorder* b = add(borrow, "b", 5, 6, 7, 8);
  borrow->setRect(10, 10, 80, 40);
  borrow->layoutIfNeeded();
  for (GUIControl* c : {static_cast<GUIControl*>(a), static_cast<GUIControl*>(b)}) {
    EXPECT_EQ(c->getRect().x, 0);
    EXPECT_EQ(c->getRect().width, 80);
    EXPECT_EQ(c->getRect().height, 40);
  }
  borrow->setOnlyChild(a);
  // Asking for the child that is already first changes nothing, so b survives as well.
  EXPECT_EQ(borrow->getChildren().size(), 2u) << "already the first child";
  auto* c = new GUIControl();
  // This control is not the first child yet, so it replaces both a and b.
  borrow->setOnlyChild(c);
  c->decref();
  ASSERT_EQ(borrow->getChildren().size(), 1u);
  EXPECT_EQ(borrow->firstChild(), c);
}

// Counts only calls that carry a sender, so a callback run without its object would show up as a
// missing tap.
void countTap(const GUICallbackArg& arg, void* count) {
  if (arg.object) ++*static_cast<int*>(count);
}

TEST_F(Containers, BlockerRunsItsCallbackOnATapOnly) {
  int taps = 0;
  auto* blocker = new GUIBlocker();
  blocker->setRect(0, 0, 200, 100);
  blocker->callback = GUIFunctionCallback::make(countTap, &taps);
  // Lets the loop below read the count straight after the touch ends, without running the queued
  // calls.
  blocker->immediateCallbacks = true;
  root->addChild(blocker);
  blocker->decref();
  Recorder* inside = add(blocker, "inside", 150, 0, 50, 50);
  inside->captures = true;
  // Puts the limit at 3 x 10 = 30 pixels. From x = 10 a move to 39.9 covers 29.9 and is still a
  // tap; a move to 40 covers exactly 30 and is not.
  guiDragThreshold = 10;

  struct Case {
    float x0, y0, x1, y1;
    int taps;
    const char* what;
  };
  for (const Case& c : {Case{10, 60, 12, 61, 1, "a tap"}, Case{10, 60, 39.9f, 60, 1, "just under 3 thresholds"},
                        Case{10, 60, 40, 60, 0, "a drag of 3 thresholds"}, Case{160, 10, 160, 10, 0, "taken by a child"},
                        Case{300, 300, 300, 300, 1, "outside its rectangle it still blocks"}}) {
    taps = 0;
    begin(1, c.x0, c.y0);
    move(1, c.x1, c.y1);
    end(1, c.x1, c.y1);
    EXPECT_EQ(taps, c.taps) << c.what;
  }
  // Two touches at once: the first to end is no tap; a cancelled touch is none either.
  taps = 0;
  begin(1, 10, 60);
  // The second touch begins while the first is still down, which spoils the tap for both: the
  // count is still 0 after the second has ended.
  begin(2, 20, 60);
  end(1, 10, 60);
  end(2, 20, 60);
  EXPECT_EQ(taps, 0);
  begin(3, 10, 60);
  cancel(3, 10, 60);
  // The start point must be reset on a cancel, or a stale one could be taken for a tap in
  // progress.
  EXPECT_EQ(blocker->tapStart.x, GUIBlocker::NO_TAP);
  EXPECT_EQ(taps, 0);

  // Without immediate callbacks the tap's call waits for the next redraw.
  blocker->immediateCallbacks = false;
  begin(4, 10, 60);
  end(4, 10, 60);
  EXPECT_EQ(taps, 0);
  guiRunCalls();
  EXPECT_EQ(taps, 1);

  GUITouch touch(guitest::pointer(9, 160, 10));
  // The point lies over the child, and the search still ends with the blocked marker.
  EXPECT_EQ(blocker->findTooltip(&touch), GUITooltipInfo::blocked());
}

}  // namespace
