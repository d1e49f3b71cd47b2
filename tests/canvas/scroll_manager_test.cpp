// tests/canvas/scroll_manager_test.cpp - the scroll manager's wheel zoom, scroll limits, overview, fit and items.
#include "canvas/scroll_manager.h"

#include "canvas/canvas_window_container.h"
#include "tests/canvas/recording_drawing.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A 200 × 100 container covered by a manager, its drawing recorded.
struct ManagedPlane : ::testing::Test {
  // The size is set after the manager has been attached, so the manager has to follow its
  // container's resizing.
  ManagedPlane() { root.setSize(200, 100); }
  // Runs before the members are destroyed, so the items are removed while the container and the
  // recorder still exist.
  ~ManagedPlane() override { manager.removeAll(); }
  // A window managed at plane (px, py), w × h, owned by the manager.
  CanvasWindow* add(int px, int py, int w, int h) {
    // Ownership passes to the manager with the true below; the returned pointer is valid only
    // until the item is removed.
    auto* window = new CanvasWindow();
    window->x = px;
    window->y = py;
    window->setSize(w, h);
    manager.addWindow(window, true);
    return window;
  }
  // Items at the corners of a plane 1000 × 500 units.
  void addLargePlane() {
    add(0, 0, 10, 10);
    add(990, 490, 10, 10);
  }
  // Reverses the layout rule pixel = zoom * plane - scroll, giving the plane position shown at a
  // view pixel.
  double planeXUnder(int px) const { return (px + manager.getScrollX()) / manager.getZoom(); }
  double planeYUnder(int py) const { return (py + manager.getScrollY()) / manager.getZoom(); }

  CanvasWindowContainer root;
  RecordingDrawing recorder{&root};
  ScrollManager manager{&root};
};

TEST_F(ManagedPlane, WheelStepsStopAtTheZoomLimits) {
  addLargePlane();
  struct Case {
    int32_t wheel;
    int steps;
    double zoom;
  };
  // 1.1 to the 24th is about 9.85, just under the limit of 10; the 25th step would give 10.83 and
  // is cut to 10. In the other direction 24 steps give about 0.102, and the 25th would pass below
  // 0.1.
  const Case cases[] = {
      {MouseInput::WHEEL_OUT, 24, std::pow(1.1, 24)},
      {MouseInput::WHEEL_OUT, 25, 10},
      {MouseInput::WHEEL_OUT, 40, 10},
      {MouseInput::WHEEL_IN, 24, std::pow(1.1, -24)},
      {MouseInput::WHEEL_IN, 25, 0.1},
  };
  for (const Case& c : cases) {
    // Each case starts again from zoom 1, since the steps multiply.
    manager.setZoom(1);
    for (int i = 0; i < c.steps; i++) manager.mouseDown(100, 50, c.wheel);
    EXPECT_NEAR(manager.getZoom(), c.zoom, 1e-9) << c.wheel << " × " << c.steps;
  }
}

TEST_F(ManagedPlane, ThePressTakesTheLeftButtonAndTheWheelOnly) {
  const int32_t all = 0x1 | 0x2 | 0x8 | 0x10 | 0x40 | 0x80 | 0x400;
  // 0xC1 is 0x1, 0x40 and 0x80 together: out of all the bits offered, the answer holds only those
  // taken.
  EXPECT_EQ(manager.mouseDown(10, 10, all), 0xC1);
  EXPECT_EQ(manager.mouseDown(10, 10, 0x2), 0);
}

TEST_F(ManagedPlane, WheelZoomKeepsThePlanePointUnderThePointer) {
  addLargePlane();
  // Starts away from the plane's edges, so that the scroll limits do not shift the anchor as the
  // zoom changes.
  manager.clampScroll(300, 200);
  for (int step = 0; step < 20; step++) {
    const double px = planeXUnder(120), py = planeYUnder(60);
    // Twelve steps enlarge to about 3.1 and eight reduce to about 1.5, so both directions are
    // covered above zoom 1.
    manager.mouseDown(120, 60, step < 12 ? MouseInput::WHEEL_OUT : MouseInput::WHEEL_IN);
    // The anchor is a whole plane unit and the scroll a whole pixel.
    const double rounding = 1 + 1 / manager.getZoom();
    EXPECT_NEAR(planeXUnder(120), px, rounding) << step;
    EXPECT_NEAR(planeYUnder(60), py, rounding) << step;
  }
}

TEST_F(ManagedPlane, ASmallPlaneCannotBeDraggedOutOfTheView) {
  CanvasWindow* w = add(10, 10, 40, 20);
  // The targets lie far outside the view in different directions, so each edge is tried; the last
  // is an ordinary short move.
  const int targets[][2] = {{-500, -500}, {500, 500}, {-500, 500}, {100, 0}};
  for (const auto& t : targets) {
    manager.mouseDown(50, 50, 1);
    manager.mouseMove(t[0], t[1], 1);
    EXPECT_TRUE(manager.planeFits()) << t[0] << " " << t[1];
    EXPECT_GE(w->x, 0);
    EXPECT_GE(w->y, 0);
    EXPECT_LE(w->x + w->width, 200);
    EXPECT_LE(w->y + w->height, 100);
  }
}

TEST_F(ManagedPlane, ALargePlaneCannotBeDraggedPastItsEdges) {
  // The two items span 1000 × 500 units, more than the 200 × 100 view. The limits are therefore
  // the reverse of those for a small plane: the first item may not move right of 0, nor the last
  // item's right edge fall left of 200, or empty space would show.
  addLargePlane();
  CanvasWindow* first = manager.windowAt(0);
  CanvasWindow* last = manager.windowAt(1);
  const int targets[][2] = {{-5000, -5000}, {5000, 5000}, {-5000, 5000}, {120, 40}};
  for (const auto& t : targets) {
    manager.mouseDown(50, 50, 1);
    manager.mouseMove(t[0], t[1], 1);
    EXPECT_FALSE(manager.planeFits());
    EXPECT_LE(first->x, 0) << t[0] << " " << t[1];
    EXPECT_LE(first->y, 0);
    EXPECT_GE(last->x + last->width, 200);
    EXPECT_GE(last->y + last->height, 100);
  }
}

TEST_F(ManagedPlane, NoOverviewWhileEveryItemIsVisible) {
  add(10, 10, 40, 20);
  // Discards what adding the item may have recorded, so that only the draw below is compared.
  recorder.take();
  manager.draw();
  EXPECT_EQ(recorder.take(), Calls{});
}

TEST_F(ManagedPlane, TheOverviewFramesThePlaneBrokenAndTheVisiblePartSolid) {
  addLargePlane();
  recorder.take();
  manager.draw();
  // The frame for the plane is 24 × 11 pixels. The view shows a fifth of the plane each way, which
  // makes the inner frame 5 × 2 after rounding. The line style goes back to 0 before the inner
  // frame, so it is solid and the style does not stay broken.
  const Calls expected = {
      "setColor 0 0 0",       "setLineStyle 2",        "line 169 6 193 6", "lineTo 193 17",
      "lineTo 169 17",        "lineTo 169 6",          "setLineStyle 0",   "line 169 6 174 6",
      "lineTo 174 8",         "lineTo 169 8",          "lineTo 169 6",
  };
  EXPECT_EQ(recorder.take(), expected);
}

TEST_F(ManagedPlane, ZoomToFitShowsThePlaneWithFiveUnitsAround) {
  add(0, 0, 90, 40);
  manager.zoomToFit();
  // Five units on each side make 100 × 50, which fits 200 × 100 at exactly 2. The margin then
  // appears as a scroll of -5 * 2 = -10.
  EXPECT_DOUBLE_EQ(manager.getZoom(), 2);
  EXPECT_EQ(manager.getScrollX(), -10);
  EXPECT_EQ(manager.getScrollY(), -10);
  EXPECT_EQ(manager.contentSize().x, 90);
  EXPECT_EQ(manager.contentSize().y, 40);
}

TEST_F(ManagedPlane, LayoutPlacesWindowsAtZoomTimesPositionMinusScroll) {
  CanvasWindow* w = add(30, 20, 10, 5);
  // Called at the starting zoom, before the fit, so the position in the view is also the plane
  // position used in the checks below.
  manager.setItemPositionFromView(0, 60, 50);
  manager.zoomToFit();
  manager.planeFits();
  const double z = manager.getZoom();
  // Positions and sizes are cut to whole pixels, as the zoom need not be a whole number.
  EXPECT_EQ(w->x, int(60 * z - manager.getScrollX()));
  EXPECT_EQ(w->y, int(50 * z - manager.getScrollY()));
  EXPECT_EQ(w->width, int(10 * z));
}

// Counts its destructions.
struct CountedWindow : CanvasWindow {
  // Keeps a reference to the counter, which must outlive the window.
  explicit CountedWindow(int& deaths) : deaths(deaths) {}
  ~CountedWindow() override { deaths++; }
  int& deaths;
};

TEST_F(ManagedPlane, RemovingAnItemDeletesOnlyOwnedWindowsAndTakesBackOnlyAddedOnes) {
  int deaths = 0;
  auto* owned = new CountedWindow(deaths);
  CountedWindow kept(deaths);
  CountedWindow mine(deaths);
  // This window is already in the container before the manager learns of it, unlike the other two,
  // which the manager adds itself.
  root.add(&mine);
  manager.addWindow(owned, true);
  manager.addWindow(&kept, false);
  manager.addWindow(&mine, false);
  // The three windows and the manager, itself a child of the container.
  EXPECT_EQ(root.childCount(), 4);
  EXPECT_EQ(owned->parent, &root);
  manager.removeWindow(owned);
  EXPECT_EQ(deaths, 1);
  // Items after a removed one move down, so an index is good only until the next removal.
  EXPECT_EQ(manager.indexOf(&kept), 0);
  manager.removeAll();
  // The count stays at 1, as neither remaining window was handed over to the manager.
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept.parent, nullptr);
  EXPECT_EQ(mine.parent, &root);
  EXPECT_EQ(manager.itemCount(), 0);
  // The window is a local and ends before the container, so it has to be taken out by hand.
  root.remove(&mine);
}

TEST_F(ManagedPlane, IndicesOutsideTheItemsGiveNothing) {
  add(0, 0, 10, 10);
  // With one item, 1 is the first index past the end. Removing and moving at these indices must do
  // nothing, which the count below confirms.
  for (int i : {-1, 1, 100}) {
    EXPECT_EQ(manager.windowAt(i), nullptr) << i;
    EXPECT_EQ(manager.itemAt(i), nullptr) << i;
    manager.removeItem(i);
    manager.setItemPosition(i, 5, 5);
  }
  EXPECT_EQ(manager.itemCount(), 1);
  EXPECT_NE(manager.windowAt(0), nullptr);
}

TEST(ScrollManager, TheManagerCoversItsContainer) {
  CanvasWindowContainer root;
  // Attached while the container has not yet been given its size, so the checks show that a later
  // resize reaches the manager.
  ScrollManager manager(&root);
  root.setSize(320, 240);
  EXPECT_EQ(manager.width, 320);
  EXPECT_EQ(manager.height, 240);
}

}  // namespace
