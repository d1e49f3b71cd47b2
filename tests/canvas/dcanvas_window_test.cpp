// tests/canvas/dcanvas_window_test.cpp - a decorated window's frame, its title tab, dragging, resizing, closing and its client.
#include "canvas/dcanvas_window.h"

#include "canvas/autosized_canvas_window.h"
#include "canvas/canvas_window_container.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/param/param.h"
#include "tests/canvas/recording_drawing.h"
#include "tests/canvas/scripted_drawing.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;
using S = DCanvasWindow::Style;

// A mouse handler that writes down what reaches it and takes what it is told to.
struct ClientMouse : MouseInput {
  // Writes coordinates as they arrive, so the logs show how the frame shifts window coordinates to
  // client ones. The result tells the caller whether the press was taken.
  int32_t mouseDown(int x, int y, int32_t) override {
    log.push_back("down " + std::to_string(x) + " " + std::to_string(y));
    return takes;
  }
  void mouseUp(int x, int y, int32_t) override { log.push_back("up " + std::to_string(x) + " " + std::to_string(y)); }
  void mouseMove(int x, int y, int32_t) override {
    log.push_back("move " + std::to_string(x) + " " + std::to_string(y));
  }
  Calls log;
  int32_t takes = 0;
};

// A 300 × 200 root drawn by a recorder (4 pixels a character, lines 12 high)
// holding one window at (50, 50), 100 × 100, titled "0123456789" (40 pixels).
struct FramedWindow : ::testing::Test {
  // May be called again within a test: the new window is built first, then the assignment destroys
  // the old one, and only then does the new one join the root.
  void open(int32_t style, CanvasDrawing* client = nullptr, MouseInput* mouse = nullptr) {
    recorder.lineHeight = 12;
    root.setSize(300, 200);
    window = std::make_unique<DCanvasWindow>(style, "0123456789", client, mouse);
    window->x = window->y = 50;
    window->setSize(100, 100);
    root.add(window.get());
    root.draw();  // the first draw measures the frame
    // Throws away the record of the measuring draw, so a test sees only what it causes itself.
    recorder.take();
  }
  bool closed = false;
  void countCloses() {
    window->closeCallbacks.add(new FunctionCallbackNode(
        [](void* data, intptr_t) { *static_cast<bool*>(data) = true; }, &closed));
  }

  // Declaration order matters: members are destroyed from the last to the first, so the window
  // goes before the recorder and the root it is attached to.
  CanvasWindowContainer root;
  RecordingDrawing recorder{&root};
  std::unique_ptr<DCanvasWindow> window;
};

TEST_F(FramedWindow, TheTitleTabHoldsTheTextAndTheCloseBoxUnlessTheWindowIsNarrower) {
  open(S::TITLE | S::CLOSE_BOX);
  EXPECT_EQ(window->insets[1], 14);
  EXPECT_EQ(window->titleBarWidth(), 56) << "40 + 3 + 12 + 1";
  // The narrowest width that keeps the measured tab; one pixel less makes the tab span the whole
  // window.
  window->setSize(70, 100);
  EXPECT_EQ(window->titleBarWidth(), 56) << "70 - 14 leaves room for 56";
  window->setSize(69, 100);
  EXPECT_EQ(window->titleBarWidth(), 69) << "69 - 14 < 56";
  window->setSize(100, 100);
  EXPECT_EQ(window->titleBarWidth(), 56);
  window->title = "a much longer title than before";
  EXPECT_EQ(window->titleBarWidth(), 56) << "the first measured width stays";
}

TEST_F(FramedWindow, WithoutATitleTheTabIsTheWholeWidth) {
  open(S::BORDER);
  EXPECT_EQ(window->titleBarWidth(), 100);
}

TEST_F(FramedWindow, TheTabAndTheCloseBoxAreDrawnAtTheTopRight) {
  open(S::TITLE | S::CLOSE_BOX);
  window->draw();
  const Calls calls = recorder.take();
  // Gives the position of the first equal call, or the size of the list if there is none. That is
  // why presence is tested as being below the size.
  const auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  // The tab ends at the window's right edge: 50 + 100 - 56 = 94. Its height of 14 is the top
  // inset.
  const auto tab = at("fillRect 94 50 56 14");
  ASSERT_LT(tab, std::ssize(calls));
  EXPECT_EQ(calls[size_t(tab - 1)], "setColor 50 50 150");
  EXPECT_LT(at("line 94 51 93 51"), std::ssize(calls)) << "the slanted end of the tab";
  EXPECT_LT(at("drawText 0123456789 100"), std::ssize(calls));
  // The box is 12 wide and one pixel inside the right and top edges: 150 - 1 - 12 = 137 and 50 + 1
  // = 51.
  const auto box = at("fillRect 137 51 12 12");
  ASSERT_LT(box, std::ssize(calls));
  EXPECT_EQ(calls[size_t(box - 1)], "setColor 200 200 200");
  // A missing setClip fails this too, because its position would then be the size of the list.
  EXPECT_GT(box, at("setClip 50 50 100 100")) << "the close box is drawn over the client, inside the whole window";
}

TEST_F(FramedWindow, AWindowWithoutStyleDrawsOnlyItsClient) {
  ScriptedDrawing client;
  client.paint = [](CanvasDrawing_Impl& c) { c.fillRect(0, 0, 1, 1); };
  open(0, &client);
  window->draw();
  // The client's (0, 0) lands on the window's corner, as there is no frame, and the clip returns
  // to the whole window afterwards.
  EXPECT_EQ(recorder.take(), (Calls{"setLineWidth 10", "fillRect 50 50 1 1", "setClip 50 50 100 100"}));
}

// A client that is itself a window draws through its own operations.
struct SelfDrawingWindow : CanvasWindow {
  void draw() override {
    setColor(1, 2, 3);
    fillRect(0, 0, 1, 1);
    CanvasPoint origin{0, 0};
    // Stored with the text height so the test can see that queries, and not only drawing calls,
    // pass through the frame.
    getOrigin(origin);
    seenOrigin = origin;
    seenHeight = textHeight();
  }
  CanvasPoint seenOrigin{-1, -1};
  int seenHeight = 0;
};

TEST_F(FramedWindow, AWindowShownAsAClientDrawsThroughTheFrame) {
  SelfDrawingWindow client;
  open(0, &client);
  window->draw();
  EXPECT_EQ(recorder.take(), (Calls{"setLineWidth 10", "setColor 1 2 3", "fillRect 50 50 1 1", "setClip 50 50 100 100"}));
  EXPECT_EQ(client.seenOrigin.x, 50);
  EXPECT_EQ(client.seenOrigin.y, 50);
  EXPECT_EQ(client.seenHeight, 12);
  // The client outlives its frame here, so it must have been disconnected for the draw below to
  // reach nothing.
  window.reset();  // the frame goes: the client draws nowhere again
  client.draw();
  EXPECT_TRUE(recorder.take().empty());
}

TEST_F(FramedWindow, TheClientIsLaidOutInsideTheFrameAndTheMargins) {
  ScriptedDrawing client;
  client.paint = [](CanvasDrawing_Impl& c) { c.fillRect(0, 0, 1, 1); };
  recorder.lineHeight = 12;
  root.setSize(300, 200);
  // Built by hand instead of with open, so that the margins are in place before the first draw
  // lays the client out.
  window = std::make_unique<DCanvasWindow>(S::BORDER | S::TITLE, "t", &client, nullptr);
  window->setClientMargins(2, 3, 4, 5);
  window->x = window->y = 50;
  root.add(window.get());
  root.draw();
  // Width less the left and right frame and margins: 100 - 1 - 1 - 2 - 4 = 92. The height loses
  // the 14-pixel title bar at the top: 100 - 14 - 1 - 3 - 5 = 77.
  EXPECT_EQ(client.width, 100 - 1 - 1 - 2 - 4);
  EXPECT_EQ(client.height, 100 - 14 - 1 - 3 - 5);
  // Window corner plus frame plus margin: 50 + 1 + 2 = 53 across and 50 + 14 + 3 = 67 down.
  EXPECT_TRUE(recorder.saw("fillRect 53 67 1 1"));
  recorder.take();
  window->x = 60;  // moved by a script: laid out again at the next draw
  window->changeCount++;
  window->draw();
  EXPECT_TRUE(recorder.saw("fillRect 63 67 1 1"));
}

TEST_F(FramedWindow, AMoveStartsOnlyRightOfTheTabsLimit) {
  ClientMouse mouse;
  open(S::TITLE | S::CLOSE_BOX, nullptr, &mouse);
  // 100 - 56 - 7 = 37: the tab's left end, moved out by half the bar's height for the slanted
  // edge.
  const int limit = 100 - 56 - 14 / 2;
  EXPECT_EQ(window->mouseDown(limit, 5, 1), 0) << "exactly on the limit the client gets the press";
  // The client lies 14 below the window's top, so y is 5 - 14 = -9. Without a border x is
  // unchanged.
  EXPECT_EQ(mouse.log, Calls{"down 37 -9"});
  window->mouseUp(limit, 5, 1);
  EXPECT_EQ(window->mouseDown(limit + 1, 5, 1), 1);
  EXPECT_EQ(recorder.refreshes, 0) << "a move starts without a redraw";
}

TEST_F(FramedWindow, DraggingStopsAtTheParentsEdges) {
  open(S::TITLE);
  // Goes through the root, so these are root coordinates; inside the window the press is at (90,
  // 5), on the tab.
  ASSERT_EQ(root.mouseDown(50 + 90, 55, 1), 1);
  root.mouseMove(450, 55, 1);
  EXPECT_EQ(window->x, 200) << "PW - W";
  root.mouseMove(-300, 300, 1);
  EXPECT_EQ(window->x, 0);
  // Held at the parent's height less the window's, 200 - 100, although the pointer went to 300.
  EXPECT_EQ(window->y, 100);
  root.mouseUp(0, 0, 1);
  const int x = window->x;
  root.mouseMove(100, 55, 0);
  EXPECT_EQ(window->x, x) << "the release ends the drag";
}

TEST_F(FramedWindow, ResizingKeepsAMinimumAndStaysInsideTheParent) {
  struct Case {
    int moveToX, moveToY;
    int wantX, wantW, wantH;
    const char* note;
  };
  const Case cases[] = {
      {0, 0, 50, 20, 24, "no smaller than 20 × 2n"},
      {120, 130, 50, 125, 135, "follows the corner"},
      {250, 60, 45, 255, 65, "beyond the right edge: moved left"},
      {500, 60, 0, 300, 65, "wider than the parent: at 0, as wide as the parent"},
  };
  for (const Case& c : cases) {
    open(S::RESIZABLE);
    // The press is 5 pixels short of the corner and that distance is kept: moving to (120, 130)
    // gives 125 × 135. Moving to 250 gives a width of 255, which from x = 50 would end at 305, so
    // x drops to 45. At 500 the width would be 505 and is cut to the parent's 300.
    ASSERT_EQ(window->mouseDown(95, 95, 1), 1) << c.note;
    window->mouseMove(c.moveToX, c.moveToY, 1);
    EXPECT_EQ(window->x, c.wantX) << c.note;
    EXPECT_EQ(window->width, c.wantW) << c.note;
    EXPECT_EQ(window->height, c.wantH) << c.note;
    window->mouseUp(0, 0, 1);
  }
}

TEST_F(FramedWindow, ReleasingOutsideThePressedCloseBoxClosesNothing) {
  open(S::CLOSE_BOX);
  countCloses();
  EXPECT_EQ(window->mouseDown(95, 5, 1), 1);
  // The press redraws the box as pressed, the first refresh since opening.
  EXPECT_EQ(recorder.refreshes, 1);
  window->mouseUp(50, 50, 1);
  EXPECT_FALSE(closed);
  EXPECT_EQ(recorder.refreshes, 2) << "the box is drawn unpressed again";
  // The second round releases inside the box, showing that the abandoned press left nothing behind
  // that blocks closing.
  window->mouseDown(95, 5, 1);
  window->mouseUp(95, 5, 1);
  EXPECT_TRUE(closed);
}

TEST_F(FramedWindow, TheClientGetsTheReleaseEvenOfAPressTheWindowTook) {
  ClientMouse mouse;
  open(S::BORDER | S::TITLE | S::CLOSE_BOX, nullptr, &mouse);
  window->mouseDown(95, 5, 1);
  window->mouseUp(95, 5, 1);
  // No "down" is logged, since the close box took the press. The release still arrives, shifted by
  // the 1-pixel border and the 14-pixel title bar.
  EXPECT_EQ(mouse.log, Calls{"up 94 -9"});
  mouse.log.clear();
  window->mouseMove(20, 30, 0);
  EXPECT_EQ(mouse.log, Calls{"move 19 16"});
}

TEST_F(FramedWindow, HintsNameTheBoxesThenAskTheClient) {
  struct HintingDrawing : CanvasDrawing {
    // Answers only in its leftmost 10 pixels and echoes the coordinates it got: (5, 20) in the
    // window is (4, 6) here. Elsewhere the empty hint lets the window's own text show.
    SString hint(int x, int y) override { return x < 10 ? SString(("client " + std::to_string(x) + " " + std::to_string(y)).c_str()) : SString(); }
  } client;
  open(S::BORDER | S::TITLE | S::CLOSE_BOX | S::RESIZABLE, &client);
  window->hintText = "own";
  struct Case {
    int x, y;
    const char* want;
  };
  const Case cases[] = {
      {95, 5, "Close"}, {95, 95, "Resize"}, {5, 20, "client 4 6"}, {50, 20, "own"}, {99, 12, "own"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(window->hint(c.x, c.y).c_str()), c.want) << c.x << " " << c.y;
}

// A script-owned drawing: counted, and marks when it goes.
struct CountedDrawing : DestrBase, CanvasDrawing {
  // Keeps a reference to the caller's flag, so the flag must outlive the drawing, whose destructor
  // writes to it.
  explicit CountedDrawing(bool& gone) : gone(gone) {}
  ~CountedDrawing() override { gone = true; }
  void draw() override { draws++; }
  bool& gone;
  int draws = 0;
};

// A class without properties, just enough to wrap the drawing as a counted script object.
constexpr ParamEntry kDrawingTable[] = {
    {"Drawing", 1, 0, "TestDrawing", "", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

TEST_F(FramedWindow, TheShownObjectStaysAliveWhenTheScriptReplacesTheClientValue) {
  // Static, because script objects keep a pointer to it.
  static Param drawingParam(kDrawingTable);
  bool gone = false;
  auto* drawing = new CountedDrawing(gone);
  {
    // The inner scope ends this reference, leaving the window's own as what keeps the drawing
    // alive.
    ExtValue value(ExtObject::refCounted(drawing, &drawingParam));
    open(S::BORDER, drawing);
    window->setClientValue(value);
  }
  // Replaces only what the script reads back as the client; the frame goes on drawing the old
  // object and so has to hold it separately.
  window->setScriptClientValue(ExtValue(7));
  EXPECT_FALSE(gone) << "still drawn, so still kept";
  EXPECT_EQ(window->getClientValue().getInt(), 7);
  window->draw();
  // One draw came from open and one from the line above.
  EXPECT_EQ(drawing->draws, 2);
  window.reset();
  EXPECT_TRUE(gone) << "the window's destruction releases it";
}

TEST_F(FramedWindow, ShowingAnotherDrawingReleasesTheOldOne) {
  static Param drawingParam(kDrawingTable);
  bool gone = false;
  auto* drawing = new CountedDrawing(gone);
  open(S::BORDER, drawing);
  window->setClientValue(ExtValue(ExtObject::refCounted(drawing, &drawingParam)));
  window->setClient(drawing, nullptr);
  EXPECT_FALSE(gone) << "the same drawing again";
  ScriptedDrawing other;
  other.paint = [](CanvasDrawing_Impl& c) { c.fillRect(0, 0, 1, 1); };
  // The drawing had two holders, being shown and being the script value. This ends the first, and
  // clearing the value below ends the second.
  window->setClient(&other, nullptr);
  EXPECT_FALSE(gone) << "the script value still holds it";
  window->setScriptClientValue(ExtValue());
  EXPECT_TRUE(gone) << "no longer shown, so no longer kept";
  window->draw();
  EXPECT_TRUE(recorder.saw("fillRect 51 51 1 1"));
}

TEST_F(FramedWindow, TheInnerWindowLivesExactlyWhileAttached) {
  ScriptedDrawing client;
  open(S::BORDER, &client);
  EXPECT_NE(client.impl, nullptr);
  // Detaching takes the client's drawing target away but keeps the client itself, so adding the
  // window again connects it anew.
  root.remove(window.get());
  EXPECT_EQ(client.impl, nullptr) << "the inner window went with the detach";
  root.add(window.get());
  EXPECT_NE(client.impl, nullptr);
  window.reset();
  EXPECT_EQ(client.impl, nullptr);
}

TEST_F(FramedWindow, TheInnerWindowGoesWithTheContainer) {
  ScriptedDrawing client;
  // On the heap so it can be deleted before the window, the reverse of the fixture's order.
  auto* parent = new CanvasWindowContainer;
  DCanvasWindow w(S::BORDER, "t", &client, nullptr);
  parent->add(&w);
  delete parent;
  EXPECT_EQ(client.impl, nullptr);
  // Must be cleared, or the window's destructor at the end of the test would reach into the
  // deleted parent.
  EXPECT_EQ(w.parent, nullptr);
}

TEST(AutosizedCanvasWindow, FollowsItsParentInPercent) {
  CanvasWindowContainer root;
  AutosizedCanvasWindow w(0, "", nullptr, nullptr);
  w.percentX = 10;
  w.percentY = 20;
  w.percentWidth = 50;
  w.percentHeight = 25;
  root.add(&w);
  // The percentages are set beforehand and this resize applies them: 10% and 50% of 300 are 30 and
  // 150, 20% and 25% of 200 are 40 and 50.
  root.setSize(300, 200);
  EXPECT_EQ(w.x, 30);
  EXPECT_EQ(w.y, 40);
  EXPECT_EQ(w.width, 150);
  EXPECT_EQ(w.height, 50);
}

}  // namespace
