// canvas/scroll_manager.cpp - the scroll manager's items, lazy layout, scroll limits, overview and mouse handling.
#include "canvas/scroll_manager.h"

#include "canvas/canvas_window_container.h"
#include <algorithm>

ScrollManager::ScrollManager(CanvasWindowContainer* container) {
  if (container) container->add(this);
}

ScrollManager::~ScrollManager() { removeAll(); }

void ScrollManager::addWindow(CanvasWindow* window, bool owned) {
  if (!window) return;
  auto item = std::make_unique<Item>();
  item->x = window->x;
  item->y = window->y;
  item->width = window->width;
  item->height = window->height;
  item->window = window;
  item->owned = owned;
  // A window that already has a parent stays there, and added stays false, so removeItem will not
  // take it out of a container the manager did not choose.
  if (parent && !window->parent) {
    parent->add(window);
    item->added = true;
  }
  if (items.size() == items.capacity()) items.reserve(items.size() + (items.size() + 1) / 8 + 4);
  items.push_back(std::move(item));
  layoutNeeded = true;
}

void ScrollManager::removeItem(int index) {
  if (index < 0 || index >= int(items.size())) return;
  // Moved out before the erase, so the item outlives its slot and the list no longer holds the
  // window while it is detached and deleted.
  std::unique_ptr<Item> item = std::move(items[size_t(index)]);
  items.erase(items.begin() + index);
  CanvasWindow* window = item->window;
  if (item->added && window->parent) window->parent->remove(window);
  if (item->owned) delete window;
  layoutNeeded = true;
}

void ScrollManager::removeWindow(CanvasWindow* window) {
  const int index = indexOf(window);
  if (index >= 0) removeItem(index);
}

void ScrollManager::removeAll() {
  // Runs from the end, so erasing shifts no index still to come: 3 items go as 2, 1, 0.
  for (int i = int(items.size()); i-- > 0;) removeItem(i);
}

int ScrollManager::indexOf(const CanvasWindow* window) const {
  for (size_t i = 0; i < items.size(); i++)
    if (items[i]->window == window) return int(i);
  return -1;
}

// An unknown window gives index -1, which itemAt turns into null.
ScrollManager::Item* ScrollManager::itemOf(const CanvasWindow* window) const { return itemAt(indexOf(window)); }

ScrollManager::Item* ScrollManager::itemAt(int index) const {
  if (index < 0 || index >= int(items.size())) return nullptr;
  return items[size_t(index)].get();
}

CanvasWindow* ScrollManager::windowAt(int index) const {
  Item* item = itemAt(index);
  return item ? item->window : nullptr;
}

void ScrollManager::setItemPosition(int index, int32_t px, int32_t py) {
  Item* item = itemAt(index);
  if (!item) return;
  item->x = px;
  item->y = py;
  layoutNeeded = true;
}

void ScrollManager::setItemSize(int index, int32_t w, int32_t h) {
  Item* item = itemAt(index);
  if (!item) return;
  item->width = w;
  item->height = h;
  layoutNeeded = true;
}

void ScrollManager::setItemPositionFromView(int index, int32_t vx, int32_t vy) {
  Item* item = itemAt(index);
  if (!item) return;
  // The inverse of the placement in layOut: with scroll 50 and zoom 2, pixel 100 becomes plane 75,
  // and 75 * 2 - 50 is 100 again.
  item->x = int32_t((vx + scrollX) / zoom);
  item->y = int32_t((vy + scrollY) / zoom);
  layoutNeeded = true;
}

void ScrollManager::layOut() {
  layoutNeeded = false;
  if (items.empty()) {
    // The view bounds are left alone here; fits = true makes draw return before it divides by
    // them.
    plane = Bounds{0, 0, 1, 1};
    fits = true;
    return;
  }
  for (size_t i = 0; i < items.size(); i++) {
    const Item& item = *items[i];
    CanvasWindow* window = item.window;
    window->changeCount++;
    window->x = int32_t(item.x * zoom - scrollX);
    window->y = int32_t(item.y * zoom - scrollY);
    window->setSize(int32_t(item.width * zoom), int32_t(item.height * zoom));
    const Bounds b{item.x, item.y, item.x + item.width, item.y + item.height};
    if (i == 0) {
      plane = b;
    } else {
      plane.minX = std::min(plane.minX, b.minX);
      plane.minY = std::min(plane.minY, b.minY);
      plane.maxX = std::max(plane.maxX, b.maxX);
      plane.maxY = std::max(plane.maxY, b.maxY);
    }
  }
  // Added once around the union of all items, not around each one.
  plane.minX -= marginX;
  plane.minY -= marginY;
  plane.maxX += marginX;
  plane.maxY += marginY;
  view.minX = int32_t(plane.minX * zoom - scrollX);
  view.minY = int32_t(plane.minY * zoom - scrollY);
  view.maxX = int32_t(plane.maxX * zoom - scrollX);
  view.maxY = int32_t(plane.maxY * zoom - scrollY);
  // With zoom 2 and scroll 100, a plane from 0 to 400 spans pixels -100 to 700, which does not fit
  // a width of 600.
  fits = view.minX >= 0 && view.minY >= 0 && view.maxX <= width && view.maxY <= height;
}

bool ScrollManager::planeFits() {
  layOutIfNeeded();
  return fits;
}

CanvasPoint ScrollManager::contentSize() {
  layOutIfNeeded();
  return CanvasPoint{plane.maxX - plane.minX, plane.maxY - plane.minY};
}

void ScrollManager::zoomToFit() {
  layOutIfNeeded();
  if (width <= 10 || height <= 10 || plane.maxX <= plane.minX || plane.maxY <= plane.minY) return;
  // The smaller ratio wins so that both axes fit; the 10 is 5 units on either side. A 190 x 90
  // plane in a 400 x 400 view gives min(4, 2) = 2, and a left edge at 0 then gets scroll -10,
  // which shows it at pixel 10.
  zoom = std::min(double(height) / (plane.maxY - plane.minY + 10), double(width) / (plane.maxX - plane.minX + 10));
  scrollX = int32_t((plane.minX - 5) * zoom);
  scrollY = int32_t((plane.minY - 5) * zoom);
  layoutNeeded = true;
}

void ScrollManager::setZoom(double z) {
  z = std::clamp(z, MIN_ZOOM, MAX_ZOOM);
  // Keeps anchor * zoom - scroll constant, so both scrolls must change before zoom is overwritten.
  // For anchor 100, going from zoom 2 to 1 lowers the scroll by 100.
  scrollX -= int32_t(anchorX * (zoom - z) + 0.5);
  scrollY -= int32_t(anchorY * (zoom - z) + 0.5);
  zoom = z;
  layoutNeeded = true;
}

void ScrollManager::setAnchorFromView(int px, int py) {
  // Adding the manager's own x turns its pixel into one of the container, the space in which items
  // are placed.
  anchorX = int32_t((px + x + scrollX) / zoom);
  anchorY = int32_t((py + y + scrollY) / zoom);
}

namespace {

// One axis: s the scroll, w the view's extent, e the plane's pixel extent, lo / hi its zoomed edges.
double clampAxis(double s, int32_t w, int32_t e, double lo, double hi) {
  // The limits swap roles with the plane's size. For a view of 400 and a plane from 0, an extent
  // of 1000 allows scroll 0 to 600, while an extent of 200 allows -200 to 0.
  if (w < e) return std::min(std::max(s, lo), hi - w);
  return std::max(std::min(s, lo), hi - w);
}

}  // namespace

void ScrollManager::clampScroll(int32_t sx, int32_t sy) {
  // The extents must be those of the current zoom, not of the last layout.
  layOut();
  scrollX = int32_t(clampAxis(sx, width, view.maxX - view.minX, plane.minX * zoom, plane.maxX * zoom));
  scrollY = int32_t(clampAxis(sy, height, view.maxY - view.minY, plane.minY * zoom, plane.maxY * zoom));
  // The layout above placed the windows with the old scroll, so they need placing again.
  layoutNeeded = true;
}

void ScrollManager::draw() {
  layOutIfNeeded();
  if (fits) return;
  const int32_t extentX = view.maxX - view.minX, extentY = view.maxY - view.minY;
  // The overview's longer side is a quarter of the view's shorter one, the other side follows the
  // plane's proportions. An 800 x 400 view of a 2000 x 1000 extent gives 100 x 50 with its left
  // edge at 675.
  const int32_t s = std::min(width, height) / 4;
  int32_t ow = s, oh = s;
  if (extentX > extentY)
    oh = extentY * s / extentX;
  else
    ow = extentX * s / extentY;
  const int32_t m = s / 4;
  const int32_t cx = width - m - ow, cy = m;
  setColor(0, 0, 0);
  setLineStyle(2);
  drawRect(cx, cy, ow, oh);
  // The inner frame marks the visible part; on an axis where the plane is no larger than the view
  // it keeps the overview's full length. In the example above, view.minX = -500 puts it at 700
  // with width 41.
  int32_t vx = cx, vy = cy, vw = ow, vh = oh;
  if (width < extentX) {
    vx = cx - view.minX * ow / extentX;
    vw = width * ow / extentX + 1;
  }
  if (height < extentY) {
    vy = cy - view.minY * oh / extentY;
    vh = height * oh / extentY + 1;
  }
  setLineStyle(0);
  drawRect(vx, vy, vw, vh);
}

int32_t ScrollManager::mouseDown(int px, int py, int32_t buttons) {
  if (buttons & FIRST_BUTTON) {
    pressX = px;
    pressY = py;
    // Drags are computed from this snapshot and not from the previous move, so clamped or rounded
    // steps do not add up.
    pressScrollX = scrollX;
    pressScrollY = scrollY;
    pressZoom = zoom;
    setAnchorFromView(px, py);
  }
  for (int32_t wheel : {int32_t(WHEEL_OUT), int32_t(WHEEL_IN)}) {
    if (!(buttons & wheel)) continue;
    // The anchor must be taken at the old zoom, and the clamp must follow the new one.
    setAnchorFromView(px, py);
    setZoom(wheel == WHEEL_OUT ? zoom * WHEEL_STEP : zoom / WHEEL_STEP);
    clampScroll(scrollX, scrollY);
    refresh();
  }
  return buttons & (FIRST_BUTTON | WHEEL_OUT | WHEEL_IN);
}

void ScrollManager::mouseMove(int px, int py, int32_t buttons) {
  // Equality, not a bit test: any further button ends panning, and with MANIPULATE the drag zooms
  // instead.
  if (buttons == FIRST_BUTTON) {
    clampScroll(pressScrollX + pressX - px, pressScrollY + pressY - py);
    refresh();
  } else if ((buttons & FIRST_BUTTON) && (buttons & MANIPULATE)) {
    // Dragging 100 pixels right doubles the zoom held at the press, 50 left halves it; at 100 or
    // more left the factor is zero or negative and setZoom raises it to MIN_ZOOM.
    setZoom(((px - pressX) / 100.0 + 1) * pressZoom);
    clampScroll(scrollX, scrollY);
    refresh();
  }
}

bool ScrollManager::setSize(int32_t w, int32_t h) {
  // The base call comes first because the layout and the clamp read the new width and height.
  CanvasWindow::setSize(w, h);
  layOut();
  clampScroll(scrollX, scrollY);
  return true;
}

void ScrollManager::parentResized() {
  if (parent) setSize(parent->width, parent->height);
}
