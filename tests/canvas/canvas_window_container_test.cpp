// tests/canvas/canvas_window_container_test.cpp - children drawn in order, presses routed topmost first, hints, placing and the child list.
#include "canvas/canvas_window_container.h"

#include "canvas/dcanvas_window.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/math/random_generator.h"
#include "tests/canvas/recording_drawing.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A child that writes down the mouse events it gets and takes the bits it is told to.
struct MouseChild : CanvasWindow {
  // The log is held by reference and shared by the children, so the order of calls between them
  // can be checked and not just the calls of each one.
  MouseChild(std::vector<std::string>& log, const char* name, int32_t takes) : log(log), name(name), takes(takes) {}
  int32_t mouseDown(int px, int py, int32_t buttons) override {
    log.push_back(name + " down " + std::to_string(px) + " " + std::to_string(py) + " " + std::to_string(buttons));
    // Only bits that are both pressed and wanted are taken; the container offers the rest to the
    // children below.
    return takes & buttons;
  }
  void mouseUp(int, int, int32_t) override {
    log.push_back(name + " up");
    // The parent is null once this child has been removed, so it is checked before use.
    if (takeAway && parent) parent->remove(takeAway);
  }
  void mouseMove(int, int, int32_t) override {
    log.push_back(name + " move");
    if (takeAway && parent) parent->remove(takeAway);
  }
  void draw() override { log.push_back(name + " draw"); }
  SString hint(int, int) override { return SString(name.c_str()); }
  std::vector<std::string>& log;
  std::string name;
  int32_t takes;
  CanvasWindow* takeAway = nullptr;  // removed from the parent by this child's release or move
};

// Two overlapping children in a 100 × 100 container: a at (0, 0) 50 × 50, b at (20, 20) 50 × 50.
struct TwoOverlapping : ::testing::Test {
  // The children share the square from 20 to 50 on both axes. A press at (30, 30) hits both and
  // reaches b as (10, 10), since children get positions relative to their own corner.
  TwoOverlapping() {
    root.setSize(100, 100);
    a.setSize(50, 50);
    b.x = b.y = 20;
    b.setSize(50, 50);
    root.add(&a);
    root.add(&b);
  }
  ~TwoOverlapping() override {
    root.remove(&a);
    root.remove(&b);
  }
  // Declared first so that it outlives the children, which hold a reference to it.
  std::vector<std::string> log;
  CanvasWindowContainer root;
  MouseChild a{log, "a", 0}, b{log, "b", 0};
};

TEST_F(TwoOverlapping, TheLaterChildIsAskedFirstAndATakenButtonStopsThere) {
  // The later child b lies on top. It takes the only pressed button, which leaves nothing to offer
  // to a, so a sees neither the press nor the release.
  b.takes = 1;
  EXPECT_EQ(root.mouseDown(30, 30, 1), 1);
  EXPECT_EQ(log, Calls{"b down 10 10 1"});
  log.clear();
  root.mouseUp(30, 30, 1);
  EXPECT_EQ(log, Calls{"b up"});
}

TEST_F(TwoOverlapping, RemainingButtonsGoOnToTheChildBelow) {
  b.takes = 1;
  a.takes = 2;
  // Buttons are bits: 3 is 1 and 2 together. From these b takes 1, a is offered the remaining 2,
  // and the answer joins both into 3.
  EXPECT_EQ(root.mouseDown(30, 30, 3), 3);
  EXPECT_EQ(log, (Calls{"b down 10 10 3", "a down 30 30 2"}));
  log.clear();
  root.mouseMove(31, 31, 3);
  EXPECT_EQ(log, (Calls{"a move", "b move"})) << "moves go in array order";
}

TEST_F(TwoOverlapping, AChildThatTakesNothingGetsNoReleaseOrMove) {
  a.takes = 1;
  // Here b is asked first but answers 0, so it does not hold the press, and the same button goes
  // on to a.
  root.mouseDown(30, 30, 1);
  EXPECT_EQ(log, (Calls{"b down 10 10 1", "a down 30 30 1"}));
  log.clear();
  root.mouseMove(31, 31, 1);
  root.mouseUp(31, 31, 1);
  EXPECT_EQ(log, (Calls{"a move", "a up"}));
}

// A close box takes its window away in the release; the windows after it still get theirs, and one taken away gets none.
TEST_F(TwoOverlapping, AChildTakenAwayInAReleaseOrMoveSkipsNoSibling) {
  struct Case {
    MouseChild* remover;
    MouseChild* removed;
    Calls moves, ups;
  };
  // When a removes itself, b slides into its place in the array and must still be called. When a
  // removes b, b is gone before its turn and must not be called, although it held the press.
  const Case cases[] = {
      {&a, &a, {"a move", "b move"}, {"a up", "b up"}},
      {&a, &b, {"a move"}, {"a up"}},
  };
  // a below b, both holding the press.
  auto press = [this] {
    // Both are removed and added again because an earlier dispatch may have taken one away; this
    // restores the order a, then b.
    root.remove(&a);
    root.remove(&b);
    root.add(&a);
    root.add(&b);
    root.mouseDown(30, 30, 3);
    log.clear();
  };
  // A press with 3 is now shared, b taking 1 and a taking 2, so that both are due a move and a
  // release.
  a.takes = 2;
  b.takes = 1;
  for (const Case& c : cases) {
    // Set before the press without harm, since mouseDown does not look at it.
    c.remover->takeAway = c.removed;
    press();
    root.mouseMove(31, 31, 3);
    EXPECT_EQ(log, c.moves) << c.remover->name << " takes " << c.removed->name;
    // The move above has already taken a child away, so the release needs a fresh press with both
    // children back.
    press();
    root.mouseUp(30, 30, 3);
    EXPECT_EQ(log, c.ups) << c.remover->name << " takes " << c.removed->name;
    c.remover->takeAway = nullptr;
  }
}

TEST_F(TwoOverlapping, APressOutsideEveryChildEndsTheMovesOfTheLastOne) {
  a.takes = 1;
  // The point (5, 5) lies in a alone, as b starts at 20.
  root.mouseDown(5, 5, 1);
  log.clear();
  root.mouseMove(6, 6, 0);
  EXPECT_EQ(log, Calls{"a move"}) << "moves go on after the release until the next press";
  log.clear();
  // No child reaches (90, 90), so nothing is taken and the container forgets a as the receiver of
  // moves and releases.
  EXPECT_EQ(root.mouseDown(90, 90, 1), 0);
  root.mouseMove(6, 6, 0);
  root.mouseUp(6, 6, 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(TwoOverlapping, TakingAllButtonsAnswersEveryBit) {
  root.takeAllButtons = true;
  // No child lies under this point, so the answer 5 comes from the container's flag alone.
  EXPECT_EQ(root.mouseDown(90, 90, 5), 5);
}

TEST_F(TwoOverlapping, EdgesBelongToTheChild) {
  // The far edge is included: b starts at 20 and is 50 wide, so 70 still hits it and 71 does not.
  EXPECT_EQ(root.findChildAt(70, 70), &b);
  EXPECT_EQ(root.findChildAt(10, 10), &a);
  EXPECT_EQ(root.findChildAt(71, 70), nullptr);
  EXPECT_TRUE(root.hasWindowAt(50, 0));
  EXPECT_FALSE(root.hasWindowAt(80, 10));
}

TEST_F(TwoOverlapping, EveryPressIsReportedToTheMouseCallbacks) {
  std::vector<CanvasPoint> seen;
  // The callback argument is the address of the pressed point, passed as an integer. The point is
  // copied into the vector, so the checks after the dispatch do not depend on that address.
  root.mouseCallbacks.add(new FunctionCallbackNode(
      [](void* data, intptr_t arg) {
        static_cast<std::vector<CanvasPoint>*>(data)->push_back(*reinterpret_cast<CanvasPoint*>(arg));
      },
      &seen));
  // The point is outside both children, which shows that the report does not depend on a hit.
  root.mouseDown(90, 91, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].x, 90);
  EXPECT_EQ(seen[0].y, 91);
}

TEST_F(TwoOverlapping, ARequestedRefreshIsSentAfterTheDispatchAndClearedByDrawing) {
  RecordingDrawing recorder(&root);
  root.refreshRequested = true;
  root.mouseMove(1, 1, 0);
  EXPECT_EQ(recorder.refreshes, 1);
  // Drawing meets the request and clears the flag, so the next move sends no second refresh.
  root.draw();
  root.mouseMove(1, 1, 0);
  EXPECT_EQ(recorder.refreshes, 1);
}

TEST_F(TwoOverlapping, AddingOrRemovingAChildRequestsARefresh) {
  MouseChild c(log, "c", 0);
  // The order of the cases matters: the first adds c, the second removes it, and the third finds
  // it already gone and so asks for nothing.
  const struct {
    void (*change)(CanvasWindowContainer&, CanvasWindow&);
    bool requested;
  } cases[] = {
      {[](CanvasWindowContainer& r, CanvasWindow& w) { r.add(&w); }, true},
      {[](CanvasWindowContainer& r, CanvasWindow& w) { r.remove(&w); }, true},
      {[](CanvasWindowContainer& r, CanvasWindow& w) { r.remove(&w); }, false},  // not a child any more
  };
  for (const auto& k : cases) {
    // Drawing clears the flag, including the request left by adding a and b in the fixture, so
    // each change starts from false.
    root.draw();
    ASSERT_FALSE(root.refreshRequested);
    k.change(root, c);
    EXPECT_EQ(root.refreshRequested, k.requested);
  }
}

TEST_F(TwoOverlapping, HintsFallThroughEmptyChildrenToTheEmptyString) {
  EXPECT_EQ(std::string(root.hint(30, 30).c_str()), "b");
  // An empty hint from the topmost child counts as no answer, and the child below is asked next.
  b.name = "";
  EXPECT_EQ(std::string(root.hint(30, 30).c_str()), "a");
  a.name = "";
  root.hintText = "own";
  EXPECT_EQ(root.hint(30, 30).len(), 0) << "the container's own hint text is not used";
}

TEST_F(TwoOverlapping, ChildrenAreDrawnInOrderEachClippedToItself) {
  RecordingDrawing recorder(&root);
  root.fillBackground = true;
  root.background[0] = 1, root.background[1] = 2, root.background[2] = 3, root.background[3] = 4;
  CanvasWindow outside;
  outside.x = 100;  // at the container's right edge: not drawn
  root.add(&outside);
  root.draw();
  // These children only write to the log, so the recorder sees just what the container sends: its
  // background, then one clip for each child that is visible.
  EXPECT_EQ(recorder.take(), (Calls{"setColorA 1 2 3 4", "fillAll", "setClip 0 0 50 50", "setClip 20 20 50 50"}));
  EXPECT_EQ(log, (Calls{"a draw", "b draw"}));
  root.remove(&outside);
}

TEST(CanvasWindowContainer, AFifthChildGrowsTheArrayFromFourToEight) {
  CanvasWindowContainer root;
  CanvasWindow children[5];
  // Four children fill the array exactly; it grows with the next add, not when it becomes full.
  for (int i = 0; i < 4; i++) root.add(&children[i]);
  EXPECT_EQ(root.childCapacity(), 4);
  root.add(&children[4]);
  EXPECT_EQ(root.childCapacity(), 8);
  EXPECT_EQ(root.childCount(), 5);
}

// Writes down attach and detach calls.
struct AttachLog : CanvasWindow {
  void attached(CanvasWindowContainer*, int index) override { events.push_back("attached " + std::to_string(index)); }
  void detached(CanvasWindowContainer*) override { events.push_back("detached"); }
  std::vector<std::string> events;
};

TEST(CanvasWindowContainer, AddAndRemoveTellTheChildAndKeepTheCurrentIndex) {
  CanvasWindowContainer root, other;
  AttachLog first, second;
  root.add(&first);
  root.add(&second);
  // The index given to attached counts from one, while getChild below counts from zero.
  EXPECT_EQ(second.events, Calls{"attached 2"});
  EXPECT_EQ(second.parent, &root);
  // This selects the second child. Removing the first moves it down a place, so the index must
  // drop to 0 to go on naming the same child.
  root.currentChild = 1;
  root.remove(&first);
  EXPECT_EQ(root.currentChild, 0);
  EXPECT_EQ(root.getChild(0), &second);
  EXPECT_EQ(first.parent, nullptr);
  other.remove(&second);  // not held there: still unlinked and told
  EXPECT_EQ(second.parent, nullptr);
  EXPECT_EQ(second.events, (Calls{"attached 2", "detached"}));
  EXPECT_EQ(root.childCount(), 1) << "the stale entry stays until its own container removes it";
  // This works although the child no longer names root as its parent. It is needed before the test
  // ends: second is destroyed before root, and without a parent link it cannot leave the list by
  // itself.
  root.remove(&second);
  EXPECT_EQ(root.childCount(), 0);
}

TEST(CanvasWindowContainer, ADestroyedWindowLeavesItsParent) {
  CanvasWindowContainer root;
  auto* child = new CanvasWindow;
  root.add(child);
  delete child;
  EXPECT_EQ(root.childCount(), 0);
  // The lookup would run into the freed window if its entry had stayed.
  EXPECT_EQ(root.findChildAt(1, 1), nullptr);
}

TEST(CanvasWindowContainer, ADestroyedContainerLeavesNoChildPointingAtIt) {
  AttachLog child;
  // Created on the heap so that it can go before the child, which is the reverse of the usual
  // order here.
  auto* root = new CanvasWindowContainer;
  RecordingDrawing recorder(root);
  root->add(&child);
  delete root;
  EXPECT_EQ(child.parent, nullptr);
  EXPECT_EQ(child.events.back(), "detached");
  child.fillRect(0, 0, 1, 1);  // reaches nothing freed
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(CanvasWindowContainer, PlacingOnAnEmptyContainerLeavesTheWindow) {
  CanvasWindowContainer root;
  CanvasWindow w;
  w.x = 7;
  w.y = 9;
  EXPECT_TRUE(root.placeWindow(&w));
  EXPECT_EQ(w.x, 7);
  EXPECT_EQ(w.y, 9);
  // The position was free as it stood, so the window was not touched and no change was counted.
  EXPECT_EQ(w.changeCount, 0);
}

TEST(CanvasWindowContainer, PlacingGoesBesideThenBelowTheWindowsInTheWay) {
  CanvasWindowContainer root;
  // Windows are 100 by 100 by default. Beside the first, w would cover the second; beside that it
  // would end at 300, past the width of 250. So it returns to x 0 in the row below, at y 100.
  root.setSize(250, 250);
  CanvasWindow first, second, w;
  second.x = 100;
  root.add(&first);
  root.add(&second);
  EXPECT_TRUE(root.placeWindow(&w));
  EXPECT_EQ(w.x, 0) << "no room right of the second window";
  EXPECT_EQ(w.y, 100);
  EXPECT_EQ(w.changeCount, 2);
  root.remove(&first);
  root.remove(&second);
}

TEST(CanvasWindowContainer, FramelessDecoratedWindowsMayBeCovered) {
  CanvasWindowContainer root;
  root.setSize(300, 300);
  DCanvasWindow label(0, "", nullptr, nullptr), framed(DCanvasWindow::BORDER | DCanvasWindow::TITLE, "", nullptr, nullptr);
  CanvasWindow w;
  // A window without border and title does not count as in the way, so w stays at 0 on top of it.
  // The framed one added later does count and pushes w to x 100.
  root.add(&label);
  EXPECT_TRUE(root.placeWindow(&w));
  EXPECT_EQ(w.x, 0);
  root.add(&framed);
  EXPECT_TRUE(root.placeWindow(&w));
  EXPECT_EQ(w.x, 100);
  root.remove(&label);
  root.remove(&framed);
}

TEST(CanvasWindowContainer, WithNoRoomLeftTheWindowIsPlacedAtRandom) {
  CanvasWindowContainer root;
  root.setSize(150, 150);
  CanvasWindow full, w;
  // This child covers the whole container, so no free place exists. The random position still
  // keeps w inside: 150 - 100 leaves 0 to 49 on each axis.
  full.setSize(150, 150);
  root.add(&full);
  getRandomGenerator().setSeed(5);
  EXPECT_FALSE(root.placeWindow(&w));
  EXPECT_EQ(w.changeCount, 1);
  EXPECT_GE(w.x, 0);
  EXPECT_LT(w.x, 50);
  EXPECT_GE(w.y, 0);
  EXPECT_LT(w.y, 50);
  // The same seed replays the same numbers. The two variables below are initialised from left to
  // right, so wantY gets the first one.
  getRandomGenerator().setSeed(5);
  const int wantY = int(getRandomGenerator().nextUnit() * 50), wantX = int(getRandomGenerator().nextUnit() * 50);
  EXPECT_EQ(w.y, wantY) << "y is drawn first";
  EXPECT_EQ(w.x, wantX);
  root.remove(&full);
}

TEST(CanvasWindowContainer, ItsGoingIsAnnouncedBeforeTheChildrenAreLetGo) {
  CanvasWindow child;
  struct Seen {
    intptr_t container = 0;
    // The start value -1 tells a callback that never ran from one that saw no children.
    int childrenThen = -1;
  } seen;
  {
    // The inner block ends the container while the child and the record of what was seen live on.
    CanvasWindowContainer container;
    container.add(&child);
    container.goneCallbacks.add(new FunctionCallbackNode(
        [](void* s, intptr_t c) {
          static_cast<Seen*>(s)->container = c;
          // The container must still be usable during the callback, with its list intact.
          static_cast<Seen*>(s)->childrenThen = reinterpret_cast<CanvasWindowContainer*>(c)->childCount();
        },
        &seen));
  }
  // Only compared with zero, because the container it names no longer exists here.
  EXPECT_NE(seen.container, 0);
  EXPECT_EQ(seen.childrenThen, 1);
  EXPECT_EQ(child.parent, nullptr);
}

}  // namespace
