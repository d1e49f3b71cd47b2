// canvas/dcanvas_window.h - DCanvasWindow, a movable, closable, resizable frame around one client drawing on a 2D canvas.
//
// The frame draws an optional border, a title tab at the top right, a close
// box and a resize corner, and passes the mouse events it does not take to
// the client's mouse handler, shifted to the client area. While attached,
// the client is drawn through an inner window the frame owns: that window
// has the container as parent but is not one of its children, so the client
// draws in the parent's coordinates offset to the client area.
//
// Lifetime of a script client: the frame holds a counted reference to the
// object it shows (given with the client value at construction or by
// setClientValue), released only when it shows another or goes, so changing
// the script-visible client value never frees what is still drawn.
// Script values of the frame (class Window) go through its anchor and read
// null once the frame is gone. GUI thread only.
#pragma once

#include "canvas/canvas_window.h"
#include "foundation/containers/callback_list.h"
#include "foundation/value/ext_value.h"
#include "foundation/value/script_handle.h"
#include <cstdint>

class DCanvasWindow : public CanvasWindow {
 public:
  enum Style : int32_t {
    BORDER = 1,
    TITLE = 2,
    OPAQUE_BACKGROUND = 4,
    CLOSE_BOX = 8,
    RESIZABLE = 16,
  };

  // client, clientMouse and clientValue may be null; detached, at (0, 0), 100 × 100.
  DCanvasWindow(int32_t style, const char* title, CanvasDrawing* client, MouseInput* clientMouse,
                const ExtValue& clientValue = ExtValue());
  ~DCanvasWindow() override;

  // Calls the close callbacks with the window; the window stays.
  virtual void closeRequested();
  void draw() override;
  int32_t mouseDown(int x, int y, int32_t buttons) override;
  void mouseUp(int x, int y, int32_t buttons) override;
  void mouseMove(int x, int y, int32_t buttons) override;
  void attached(CanvasWindowContainer* container, int index) override;
  void detached(CanvasWindowContainer* container) override;
  SString hint(int x, int y) override;

  // Extra space between the frame and the client; the next layout uses it.
  void setClientMargins(int left, int top, int right, int bottom);
  // Shows another drawing; a different one releases the reference kept for the old one.
  void setClient(CanvasDrawing* client, MouseInput* clientMouse);
  // The script value of the client; it also becomes the reference that keeps the shown object.
  void setClientValue(const ExtValue& v);
  // Only the script-visible value: what is shown, and kept, stays.
  void setScriptClientValue(const ExtValue& v) { clientValue = v; }
  const ExtValue& getClientValue() const { return clientValue; }
  CanvasDrawing* getClient() const { return client; }
  // Width of the title tab; the first measured title text width is kept.
  int titleBarWidth();
  // The frame's insets from the style and the text height; a window sized to its client needs them before its first draw.
  void computeInsets();

  int32_t style;
  SString title;
  uint8_t background[4] = {200, 200, 200, 255};  // red, green, blue, alpha
  int32_t insets[4] = {0, 0, 0, 0};               // left, top, right, bottom
  int32_t margins[4] = {0, 0, 0, 0};              // left, top, right, bottom
  // Called with the window (a DCanvasWindow*) when the user closes it.
  CallbackList closeCallbacks;
  ScriptAnchor scriptAnchor;  // the one handle of the script values of this window

 private:
  // The text line height of the own back-end, 1 without one.
  int lineHeight();
  void layoutClient();
  void createInner(CanvasWindowContainer* container);
  void dropInner();
  // box(x, y, s, pressed): a raised or sunk square button face.
  void drawBox(CanvasDrawing_Impl& c, int bx, int by, int s, bool pressed);
  bool inCloseBox(int px, int py);
  int clientX(int px) const { return px - insets[0] - margins[0]; }
  int clientY(int py) const { return py - insets[1] - margins[1]; }

  CanvasDrawing* client;
  MouseInput* clientMouse;
  bool metricsValid = false;
  CanvasWindow* inner = nullptr;  // owned; exists while attached with a client
  int32_t anchorX = 0, anchorY = 0;
  bool moving = false, resizing = false, closePressed = false;
  int32_t layoutStamp = 0;
  ExtValue clientValue;
  ExtValue shownValue;  // keeps the shown script object alive
  int32_t titleTextWidth = -1, titleTabWidth = 0, titleTabForWidth = -1;
};

// A window a script asks for: client shown when it is a counted CanvasDrawing
// (its mouse input too, when it has one), else a window without content; a
// half-white background.
DCanvasWindow* newScriptWindow(int32_t style, const SString& title, const ExtValue& client);
