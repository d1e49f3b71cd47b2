// canvas/canvas_window.h - CanvasWindow, a rectangular child window on a 2D canvas that is itself a drawing back-end.
//
// A window is the back-end of a drawing: of its own drawing part (a window
// that draws itself, by overriding draw()) or of another drawing given at
// construction (a window that shows someone else's). Every operation is
// passed on to the back-end of the parent container's drawing, shifted by
// the window's position; clips are cut to the window's rectangle. So a tree
// of windows ends in the one real back-end linked to the root's drawing.
// A window is drawn, measured and sent the mouse only while attached (or shown
// as another window's client); otherwise every operation does nothing. GUI thread only.
#pragma once

#include "canvas/canvas_drawing.h"
#include "canvas/canvas_drawing_impl.h"
#include "foundation/text/sstring.h"
#include "sim/camera/mouse_input.h"
#include <cstdint>

class CanvasWindowContainer;

class CanvasWindow : public CanvasDrawing_Impl, public virtual CanvasDrawing, public virtual MouseInput {
 public:
  // A window that draws itself, detached, at (0, 0), 100 × 100.
  CanvasWindow();
  // A window that is the back-end of shown (null: of itself).
  explicit CanvasWindow(CanvasDrawing* shown);
  // Leaves the parent first.
  ~CanvasWindow() override;

  void setClip(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void fillRect(const CanvasPoint& position, const CanvasPoint& size) override;
  void fillAll() override;
  void setColor(int r, int g, int b) override;
  void setColor(int r, int g, int b, int a) override;
  void setLineWidth(double w) override;
  void setLineStyle(int style) override;
  void moveTo(int32_t x, int32_t y) override;
  void lineTo(int32_t x, int32_t y) override;
  void moveTo(const CanvasPoint& p) override;
  void lineTo(const CanvasPoint& p) override;
  void line(const CanvasPoint& a, const CanvasPoint& b) override;
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  int textWidth(const char* text, int len) override;
  // The parent's answer; 1 without a parent back-end.
  int textHeight() override;
  void drawText(const char* text, int len, int maxWidth) override;
  void dot(const CanvasPoint& centre, int w, int h) override;
  // Nothing is cached here, so nothing to forget.
  void resetState() override {}
  void getOrigin(CanvasPoint& p) override;
  void refresh() override;

  // After add: index is the 1-based place in the child list.
  virtual void attached(CanvasWindowContainer* container, int index);
  virtual void detached(CanvasWindowContainer* container);
  // Keeps the window inside the parent, shrinking it when needed.
  virtual void parentResized();
  // Sizes below 1 become 1; counts a change.
  virtual bool setSize(int32_t w, int32_t h);
  SString hint(int x, int y) override;  // the hint text
  bool resize(int32_t w, int32_t h) override { return setSize(w, h); }

  // The parent's back-end as a 2D one; without a parent, the back-end that shows this window as its client; or null.
  CanvasDrawing_Impl* parentImpl() const;
  bool contains(int px, int py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }

  int32_t pressStamp = -1;  // the parent's press counter at the last press taken
  CanvasWindowContainer* parent = nullptr;
  int32_t x = 0, y = 0;      // top-left corner in the parent
  int32_t changeCount = 0;   // grows with every size and position change made here
  SString hintText;
};
