// canvas/canvas_window.cpp - a child window's forwarding of drawing to its parent, shifted and clipped, and its keeping inside the parent.
#include "canvas/canvas_window.h"

#include "canvas/canvas_window_container.h"
#include <algorithm>

// Passes drawing calls on to the back-end found by parentImpl(), adding x and y to positions. That
// back-end may be another CanvasWindow, which adds its own offset in turn, so nested windows need
// no knowledge of their depth. Colours, line settings and text measures pass unchanged. The
// back-end is looked up at each call, so attaching or detaching takes effect at once. In the other
// direction, the container calls parentResized(), which fits the window in through the virtual
// setSize().
CanvasWindow::CanvasWindow() : CanvasWindow(nullptr) {}

// Passing this as a CanvasDrawing is allowed here because virtual bases are built before
// CanvasDrawing_Impl.
CanvasWindow::CanvasWindow(CanvasDrawing* shown) : CanvasDrawing_Impl(shown ? shown : this) {
  width = 100;
  height = 100;
}

CanvasWindow::~CanvasWindow() {
  // By now the object is a plain CanvasWindow, so the detached() call made by remove() runs the
  // empty version below, not a subclass's override.
  if (parent) parent->remove(this);
}

CanvasDrawing_Impl* CanvasWindow::parentImpl() const {
  if (parent) return parent->drawingImpl();
  // Shown as another window's client: that window is the back-end.
  CanvasDrawing_Impl* shownBy = drawingImpl();
  // Without this test, a detached window that draws itself would be its own back-end and forward
  // each call to itself without end.
  return shownBy != static_cast<const CanvasDrawing_Impl*>(this) ? shownBy : nullptr;
}

void CanvasWindow::setClip(int32_t cx, int32_t cy, int32_t w, int32_t h) {
  CanvasDrawing_Impl* p = parentImpl();
  if (!p) return;
  // The right and bottom limits are tested with the rectangle as given.
  const int32_t right = cx + w, bottom = cy + h;
  // The part cut off at the left also comes off the width: cx = -5, w = 50 become 0 and 45. In a
  // window at x = 10 the parent then gets 10 and 45.
  if (cx < 0) {
    w += cx;
    cx = 0;
  }
  if (cy < 0) {
    h += cy;
    cy = 0;
  }
  if (right > width) w = width - cx;
  if (bottom > height) h = height - cy;
  p->setClip(cx + x, cy + y, w, h);
}

void CanvasWindow::fillRect(int32_t fx, int32_t fy, int32_t w, int32_t h) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->fillRect(fx + x, fy + y, w, h);
}

void CanvasWindow::fillRect(const CanvasPoint& position, const CanvasPoint& size) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->fillRect(CanvasPoint{position.x + x, position.y + y}, size);
}

void CanvasWindow::fillAll() {
  // The parent's fillAll() would paint beyond this window, so its own rectangle is filled instead.
  if (CanvasDrawing_Impl* p = parentImpl()) p->fillRect(x, y, width, height);
}

void CanvasWindow::setColor(int r, int g, int b) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->setColor(r, g, b);
}

void CanvasWindow::setColor(int r, int g, int b, int a) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->setColor(r, g, b, a);
}

void CanvasWindow::setLineWidth(double w) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->setLineWidth(w);
}

void CanvasWindow::setLineStyle(int style) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->setLineStyle(style);
}

void CanvasWindow::moveTo(int32_t px, int32_t py) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->moveTo(px + x, py + y);
}

void CanvasWindow::lineTo(int32_t px, int32_t py) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->lineTo(px + x, py + y);
}

void CanvasWindow::moveTo(const CanvasPoint& point) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->moveTo(CanvasPoint{point.x + x, point.y + y});
}

void CanvasWindow::lineTo(const CanvasPoint& point) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->lineTo(CanvasPoint{point.x + x, point.y + y});
}

void CanvasWindow::line(const CanvasPoint& a, const CanvasPoint& b) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->line(CanvasPoint{a.x + x, a.y + y}, CanvasPoint{b.x + x, b.y + y});
}

void CanvasWindow::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->line(x1 + x, y1 + y, x2 + x, y2 + y);
}

int CanvasWindow::textWidth(const char* text, int len) {
  CanvasDrawing_Impl* p = parentImpl();
  return p ? p->textWidth(text, len) : 0;
}

int CanvasWindow::textHeight() {
  CanvasDrawing_Impl* p = parentImpl();
  return p ? p->textHeight() : 1;
}

void CanvasWindow::drawText(const char* text, int len, int maxWidth) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->drawText(text, len, maxWidth);
}

void CanvasWindow::dot(const CanvasPoint& centre, int w, int h) {
  if (CanvasDrawing_Impl* p = parentImpl()) p->dot(CanvasPoint{centre.x + x, centre.y + y}, w, h);
}

void CanvasWindow::getOrigin(CanvasPoint& p) {
  // The parent's origin must be in p before the offset is added; without a back-end, the offset is
  // added to whatever the caller left in p.
  if (CanvasDrawing_Impl* pi = parentImpl()) pi->getOrigin(p);
  p.x += x;
  p.y += y;
}

void CanvasWindow::refresh() {
  if (CanvasDrawing_Impl* p = parentImpl()) p->refresh();
}

void CanvasWindow::attached(CanvasWindowContainer*, int) {}

void CanvasWindow::detached(CanvasWindowContainer*) {}

void CanvasWindow::parentResized() {
  if (!parent) return;
  const int32_t pw = parent->width, ph = parent->height;
  CanvasDrawing_Impl* own = drawingImpl();
  const int32_t m = own ? 2 * own->textHeight() : 2;
  // Shrinking comes before moving, as the new size decides the position. In a parent 80 wide, a
  // window 100 wide at x = 30 with text height 10 gets width max(20, 80) = 80, then x = 0.
  if (pw < width || ph < height) setSize(std::max(m, std::min(width, pw)), std::max(m, std::min(height, ph)));
  if (x + width > pw) {
    x = std::max(0, pw - width);
    y = y + height > ph ? std::max(0, ph - height) : std::max(0, y);
  } else if (y + height > ph) {
    y = std::max(0, ph - height);
    x = std::max(0, x);
  } else {
    // Nothing sticks out to the right or bottom, so the position stays, even a negative one, and
    // no move is counted.
    return;
  }
  changeCount++;
}

bool CanvasWindow::setSize(int32_t w, int32_t h) {
  width = std::max<int32_t>(w, 1);
  height = std::max<int32_t>(h, 1);
  changeCount++;
  return true;
}

SString CanvasWindow::hint(int, int) { return hintText; }
