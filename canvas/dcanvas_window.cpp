// canvas/dcanvas_window.cpp - drawing the frame of a decorated window, laying out its client and handling its title, close box and resize corner.
#include "canvas/dcanvas_window.h"

#include "canvas/canvas_window_container.h"
#include <algorithm>
#include <climits>

// A null title becomes an empty one. Both script values start out equal: clientValue is what
// scripts read, shownValue is what keeps the drawn object alive. The insets are left for the first
// draw, because the title's height depends on the text height of a back-end that may not be there
// yet.
DCanvasWindow::DCanvasWindow(int32_t style, const char* title, CanvasDrawing* client, MouseInput* clientMouse,
                             const ExtValue& clientValue)
    : style(style),
      title(title ? title : ""),
      client(client),
      clientMouse(clientMouse),
      clientValue(clientValue),
      shownValue(clientValue) {}

DCanvasWindow::~DCanvasWindow() {
  // The anchor goes first, so script values already read null while the rest is taken down. The
  // inner window has to go inside this body, while shownValue still holds the client it draws.
  scriptAnchor.expire();
  clientMouse = nullptr;
  dropInner();
  client = nullptr;
  // The members go next, the parent link last (in ~CanvasWindow).
}

void DCanvasWindow::closeRequested() { closeCallbacks.action(reinterpret_cast<intptr_t>(this)); }

int DCanvasWindow::lineHeight() {
  CanvasDrawing_Impl* own = drawingImpl();
  return own ? own->textHeight() : 1;
}

// The title's height replaces the top border and is not added to it: with a text height of 12,
// BORDER and TITLE give the insets 1, 14, 1, 1. Call it once the back-end is there, because draw
// does not compute the insets again after metricsValid is set.
void DCanvasWindow::computeInsets() {
  const int32_t frame = (style & BORDER) ? 1 : 0;
  for (int32_t& inset : insets) inset = frame;
  if (style & TITLE) insets[1] = lineHeight() + 2;
  metricsValid = true;
}

// With insets 1, 14, 1, 1 and no margins, a 100 × 100 window gives its client 98 × 85. The inner
// window is placed in the container's coordinates, hence the added x and y, and takes the size the
// client has after its resize, not the size asked for.
void DCanvasWindow::layoutClient() {
  if (!client) return;
  client->resize(width - insets[0] - insets[2] - margins[0] - margins[2],
                 height - insets[1] - insets[3] - margins[1] - margins[3]);
  if (inner) {
    inner->x = insets[0] + x + margins[0];
    inner->y = insets[1] + y + margins[1];
    inner->changeCount++;
    inner->setSize(client->width, client->height);
  }
  layoutStamp = changeCount;
}

void DCanvasWindow::createInner(CanvasWindowContainer* container) {
  inner = new CanvasWindow(client);
  inner->parent = container;
}

void DCanvasWindow::dropInner() {
  if (!inner) return;
  inner->parent = nullptr;  // not a child of the container: nothing to remove it from
  delete inner;
  inner = nullptr;
}

void DCanvasWindow::attached(CanvasWindowContainer* container, int) {
  if (!client) return;
  // An inner window left from an earlier attachment has to go first, since createInner overwrites
  // the only pointer to it.
  dropInner();
  createInner(container);
  layoutClient();
}

void DCanvasWindow::detached(CanvasWindowContainer*) { dropInner(); }

void DCanvasWindow::setClientMargins(int left, int top, int right, int bottom) {
  margins[0] = left;
  margins[1] = top;
  margins[2] = right;
  margins[3] = bottom;
}

// The old inner window is deleted before the client pointer changes, because it draws the old
// client. To keep a new script object alive, call setClientValue after this, not before: with a
// different client, the last step here clears shownValue.
void DCanvasWindow::setClient(CanvasDrawing* newClient, MouseInput* newClientMouse) {
  clientMouse = newClientMouse;
  const bool other = newClient != client;
  if (parent) {
    dropInner();
    client = newClient;
    if (client) {
      createInner(parent);
      layoutClient();
    }
  } else {
    client = newClient;
  }
  // Released only now that nothing draws the old object any more.
  if (other) shownValue.setNull();
}

void DCanvasWindow::setClientValue(const ExtValue& v) {
  clientValue = v;
  shownValue = v;
}

// The text is measured once, the tab is worked out again when the window's width changes. A 60
// pixel title with a close box and text height 12 needs 60 + 3 + 13 = 76. At width 100 with a top
// inset of 14 that fits (76 <= 86); at width 85 it does not (76 > 71), and the tab takes the whole
// width.
int DCanvasWindow::titleBarWidth() {
  if (!(style & TITLE)) return width;
  if (titleTextWidth < 0) {
    CanvasDrawing_Impl* own = drawingImpl();
    titleTextWidth = (own ? own->textWidth(title.c_str(), -1) : 0) + 3;
    if (style & CLOSE_BOX) titleTextWidth += lineHeight() + 1;
    titleTabForWidth = -1;
  }
  if (titleTabForWidth != width) {
    titleTabWidth = titleTextWidth > width - insets[1] ? width : titleTextWidth;
    titleTabForWidth = width;
  }
  return titleTabWidth;
}

void DCanvasWindow::drawBox(CanvasDrawing_Impl& c, int bx, int by, int s, bool pressed) {
  c.setColor(200, 200, 200);
  c.fillRect(bx, by, s, s);
  // Swapping the two shades is all that makes the box look sunk. The dark lines go on from the
  // bottom left corner, where the light ones end.
  const int light = pressed ? 150 : 255, dark = pressed ? 255 : 150;
  c.setColor(light, light, light);
  c.moveTo(bx + s - 1, by);
  c.lineTo(bx, by);
  c.lineTo(bx, by + s - 1);
  c.setColor(dark, dark, dark);
  c.lineTo(bx + s - 1, by + s - 1);
  c.lineTo(bx + s - 1, by + 1);
}

void DCanvasWindow::draw() {
  CanvasDrawing_Impl* own = drawingImpl();
  if (!own) return;
  CanvasDrawing_Impl& c = *own;
  c.setLineWidth(1.0);
  if (!metricsValid) {
    computeInsets();
    layoutClient();
  }
  const int n = lineHeight(), w = width, h = height, top = insets[1];
  if (style & OPAQUE_BACKGROUND) {
    c.setColor(background[0], background[1], background[2], background[3]);
    c.fillRect(0, top, w, h - top);
  }
  if (style & TITLE) {
    c.setColor(50, 50, 150);
    const int d = titleBarWidth();
    c.fillRect(w - d, 0, d, n + 2);
    if (w > d)
      for (int i = 1; i <= n + 1; i++) c.line(w - d, i, w - d - i, i);  // the tab's slanted left end
    c.setColor(255, 255, 255);
    c.moveTo(w - d + 1, 1);
    c.drawText(title.c_str(), -1, w);
  }
  if (style & BORDER) {
    const int d = titleBarWidth();
    c.setColor(0, 0, 0);
    c.moveTo(w - 1, 0);
    c.lineTo(w - 1, h - 1);
    c.lineTo(0, h - 1);
    c.setColor(255, 255, 255);
    // The outline follows the tab: with w 100, d 76 and n 12 it runs along y 13 to x 10, then
    // slants up to (23, 0). Without a title titleBarWidth returns the full width, and the other
    // branch closes a plain rectangle.
    if (w > d) {
      c.lineTo(0, n + 1);
      c.lineTo(w - d - n - 2, n + 1);
      c.lineTo(w - d - 1, 0);
      c.lineTo(w - 1, 0);
    } else {
      c.lineTo(0, 0);
      c.lineTo(w, 0);
    }
  }
  if (client) {
    // A move or resize raises changeCount, and this is where the inner window catches up with the
    // frame before the client is drawn.
    if (changeCount != layoutStamp) layoutClient();
    client->draw();
    layoutStamp = changeCount;
  }
  // The corner and close boxes are drawn after the client, so they lie on top of it and need the
  // whole frame as clip area.
  c.setClip(0, 0, w, h);
  if (style & RESIZABLE) {
    c.setColor(0, 0, 0);
    drawBox(c, w - n - 1, h - n - 1, n, resizing);
    c.setColor(0, 0, 0);
    c.moveTo(w - 5, h - n + 2);
    c.lineTo(w - 5, h - 5);
    c.lineTo(w - n + 2, h - 5);
    c.lineTo(w - 5, h - n + 2);
  }
  if (style & CLOSE_BOX) {
    drawBox(c, w - n - 1, 1, n, closePressed);
    c.setColor(0, 0, 0);
    c.line(w - n + 2, 4, w - 5, n - 3);
    c.line(w - n + 2, n - 3, w - 5, 4);
  }
}

bool DCanvasWindow::inCloseBox(int px, int py) { return px > width - lineHeight() && py <= lineHeight() + 1; }

// The close box is tested before the title because it lies on the title tab; the other way round,
// pressing it would start a move. What no part of the frame takes goes to the client in its own
// coordinates.
int32_t DCanvasWindow::mouseDown(int px, int py, int32_t buttons) {
  if (buttons & FIRST_BUTTON) {
    const int n = lineHeight();
    if ((style & CLOSE_BOX) && inCloseBox(px, py)) {
      closePressed = true;
      refresh();
      return 1;
    }
    // Half the top inset is added on the left so that part of the tab's slanted end can be grabbed
    // too.
    if ((style & TITLE) && py < insets[1] && px > width - titleBarWidth() - insets[1] / 2) {
      moving = true;
      anchorX = px;
      anchorY = py;
      return 1;
    }
    if ((style & RESIZABLE) && px > width - n && py > height - n) {
      resizing = true;
      // Kept relative to the size, so mouseMove gets the new size by one subtraction: a press at
      // 95 in a window 100 wide stores -5, and the pointer at 115 then gives 120.
      anchorX = px - width;
      anchorY = py - height;
      refresh();
      return 1;
    }
  }
  return clientMouse ? clientMouse->mouseDown(clientX(px), clientY(py), buttons) : 0;
}

void DCanvasWindow::mouseMove(int px, int py, int32_t buttons) {
  // Detached, nothing limits the window.
  const int32_t pw = parent ? parent->width : INT_MAX / 2, ph = parent ? parent->height : INT_MAX / 2;
  if (moving) {
    // The pointer position is relative to the window: with x 30, grabbed at 10 and now at 18, the
    // window goes to 38. The right and bottom limits are applied after the zero limit and so have
    // the last word.
    x = std::max(0, px + x - anchorX);
    if (x + width >= pw) x = pw - width;
    y = std::max(0, py + y - anchorY);
    if (y + height >= ph) y = ph - height;
    changeCount++;
    refresh();
  } else if (resizing) {
    int32_t w = std::max(20, px - anchorX), h = std::max(2 * lineHeight(), py - anchorY);
    // A window growing past the container's edge is first pushed back, then cut to the container.
    // In a container 200 wide with x 50, a width of 170 moves x to 30; a width of 230 ends with x
    // 0 and width 200.
    if (x + w > pw) {
      x = pw - w;
      if (x < 0) {
        x = 0;
        w = pw;
      }
    }
    if (y + h > ph) {
      y = ph - h;
      if (y < 0) {
        y = 0;
        h = ph;
      }
    }
    changeCount++;
    setSize(w, h);
    refresh();
  } else if (clientMouse) {
    clientMouse->mouseMove(clientX(px), clientY(py), buttons);
  }
}

void DCanvasWindow::mouseUp(int px, int py, int32_t buttons) {
  // The client hears of each release, also one that ends a drag of the frame, so a press it has
  // taken can end.
  if (clientMouse) clientMouse->mouseUp(clientX(px), clientY(py), buttons);
  if (!(buttons & FIRST_BUTTON)) return;
  moving = false;
  if (resizing) {
    resizing = false;
    refresh();
  }
  if (closePressed) {
    closePressed = false;
    refresh();
    // The box closes only if the release is still over it. The callbacks run last, when the
    // pressed state is already reset and nothing of the window is used afterwards.
    if (inCloseBox(px, py)) closeRequested();
  }
}

SString DCanvasWindow::hint(int px, int py) {
  const int n = lineHeight();
  if ((style & CLOSE_BOX) && px > width - n && py < n) return SString("Close");
  if ((style & RESIZABLE) && px > width - n && py > height - n) return SString("Resize");
  // Only the right and bottom ends are checked, so a client can be asked with negative
  // coordinates, for instance from over the title. An empty answer falls back to the window's own
  // hint.
  if (client && clientX(px) < client->width && clientY(py) < client->height) {
    SString text = client->hint(clientX(px), clientY(py));
    if (text.len() > 0) return text;
  }
  return hintText;
}

DCanvasWindow* newScriptWindow(int32_t style, const SString& title, const ExtValue& client) {
  CanvasDrawing* drawing = nullptr;
  MouseInput* mouse = nullptr;
  if (client.getType() == TypeObject) {
    const ExtObject& object = client.asObject();
    if ((object.getFlags() & ExtObject::FlagRefCounted) && object.getObject()) {
      // Counted objects travel as DestrBase pointers, so that cast comes first; the dynamic casts
      // then find the drawing and mouse parts of the same object. A value that is no drawing is
      // not kept by the window.
      DestrBase* counted = static_cast<DestrBase*>(object.getObject());
      drawing = dynamic_cast<CanvasDrawing*>(counted);
      if (drawing) mouse = dynamic_cast<MouseInput*>(counted);
    }
  }
  auto* w = new DCanvasWindow(style, title.c_str(), drawing, mouse, drawing ? client : ExtValue());
  const uint8_t halfWhite[4] = {255, 255, 255, 128};
  std::copy(halfWhite, halfWhite + 4, w->background);
  return w;
}
