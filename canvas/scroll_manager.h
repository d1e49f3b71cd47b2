// canvas/scroll_manager.h - ScrollManager, a window that lays sibling windows out on a zoomable, scrollable plane.
//
// Each managed window has a position and a size in plane units; the manager
// puts it at zoom * position - scroll in their common container, so the
// managed windows are children of the manager's container, not of the
// manager. Item changes only mark the layout as needed; it is done before
// drawing and where a result depends on it. The left button pans, the wheel
// zooms around the pointer, the left button with MANIPULATE zooms by
// dragging; when the plane does not fit the view a small overview is drawn
// in the top-right corner. GUI thread only.
#pragma once

#include "canvas/canvas_window.h"
#include <cstdint>
#include <memory>
#include <vector>

class CanvasWindowContainer;

class ScrollManager : public CanvasWindow {
 public:
  struct Item {
    int32_t x = 0, y = 0, width = 0, height = 0;  // plane units
    CanvasWindow* window = nullptr;
    bool added = false;  // the manager put the window into its container
    bool owned = false;  // the manager deletes the window with the item
  };

  static constexpr double MIN_ZOOM = 0.1, MAX_ZOOM = 10, WHEEL_STEP = 1.1;

  // With a container, the manager adds itself to it.
  explicit ScrollManager(CanvasWindowContainer* container);
  // Removes every item (deleting the owned windows), then leaves the container.
  ~ScrollManager() override;

  // The window's position and size become the item's plane rectangle; a
  // window without a parent joins the manager's container.
  void addWindow(CanvasWindow* window, bool owned);
  // Nothing for an index outside the items.
  void removeItem(int index);
  void removeWindow(CanvasWindow* window);
  void removeAll();
  int indexOf(const CanvasWindow* window) const;
  Item* itemOf(const CanvasWindow* window) const;
  // Null for an index outside the items.
  Item* itemAt(int index) const;
  CanvasWindow* windowAt(int index) const;
  int itemCount() const { return int(items.size()); }

  void setItemPosition(int index, int32_t px, int32_t py);
  void setItemSize(int index, int32_t w, int32_t h);
  // From a point of the container's pixels.
  void setItemPositionFromView(int index, int32_t vx, int32_t vy);
  // The plane's extent with its margins, in plane units.
  CanvasPoint contentSize();
  // Shows the whole plane with 5 units around it; this zoom may leave 0.1 .. 10.
  void zoomToFit();
  // Limited to 0.1 .. 10; the zoom anchor keeps its place in the view.
  void setZoom(double z);
  // The anchor becomes the plane point under the manager's pixel (x, y).
  void setAnchorFromView(int px, int py);
  // A plane smaller than the view stays inside it; a larger one covers it.
  void clampScroll(int32_t sx, int32_t sy);

  void draw() override;
  void mouseMove(int px, int py, int32_t buttons) override;
  // Takes the left button and the wheel: buttons & 0xC1.
  int32_t mouseDown(int px, int py, int32_t buttons) override;
  // Always covers the container.
  void parentResized() override;
  bool setSize(int32_t w, int32_t h) override;

  double getZoom() const { return zoom; }
  int32_t getScrollX() const { return scrollX; }
  int32_t getScrollY() const { return scrollY; }
  // Brought up to date first.
  bool planeFits();

  int32_t marginX = 0, marginY = 0;  // plane units added around the items

 private:
  struct Bounds {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  void layOut();
  void layOutIfNeeded() {
    if (layoutNeeded) layOut();
  }

  std::vector<std::unique_ptr<Item>> items;
  int32_t scrollX = 0, scrollY = 0;
  int32_t anchorX = 0, anchorY = 0;  // plane point kept under the pointer while zooming
  Bounds plane;                      // items plus margins, plane units
  Bounds view{0, 0, 100, 100};       // the plane in view pixels
  double zoom = 1.0;
  double pressZoom = 1.0;
  int32_t pressX = 0, pressY = 0, pressScrollX = 0, pressScrollY = 0;
  bool layoutNeeded = true;
  bool fits = false;
};
