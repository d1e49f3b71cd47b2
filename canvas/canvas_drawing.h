// canvas/canvas_drawing.h - CanvasDrawing, the owner drawing of a 2D canvas window, its link to a drawing back-end and its drawing helpers.
//
// A canvas window (a chart, a network diagram, a signal view) draws itself
// in draw() through its back-end, which a host supplies: the GL back-end
// inside the GUI or the 3D scene, or the viewer's own. The drawing and the
// back-end point at each other; whichever goes first clears the other's
// pointer, so neither outlives its link. This folder depends on no desktop
// library, so the viewer can share it.
//
// Packed colours are 0xAABBGGRR: red in the low byte. The helpers draw
// through the back-end and do nothing without a 2D one.
#pragma once

#include "canvas/canvas_drawing_impl.h"
#include "foundation/text/sstring.h"
#include <cstdint>

class NeuroClass;
class SCanvas_Impl;

class CanvasDrawing {
 public:
  CanvasDrawing() = default;
  CanvasDrawing(const CanvasDrawing&) = delete;
  CanvasDrawing& operator=(const CanvasDrawing&) = delete;
  // Unlinks the back-end (it stays alive, without an owner).
  virtual ~CanvasDrawing();

  // Paints the whole drawing through the back-end; nothing here.
  virtual void draw() {}
  // Sizes below 1 become 1; answers true.
  virtual bool resize(int32_t w, int32_t h);
  // The tooltip for the point; empty here.
  virtual SString hint(int x, int y);

  // The back-end as a 2D one, or null.
  CanvasDrawing_Impl* drawingImpl() const;

  void setColorPacked(int32_t rgb);
  void setColorPackedAlpha(int32_t rgba);
  static void unpackColor(int32_t rgba, int& r, int& g, int& b, int& a);
  // The outline of columns x .. x + w - 1, rows y .. y + h - 1.
  void drawRect(int x, int y, int w, int h);
  // align 0: centred on x, 1: right edge at x, else left edge at x; y is the top.
  // A maxWidth of 0 or more narrower than the text is the width aligned.
  void drawTextAligned(int x, int y, int align, const char* text, int len, int maxWidth);
  // How many bytes of the text fill width, in whole UTF-8 characters; the
  // character that overflows it counts.
  int countFittingChars(int width, const char* text, int len);
  // Bytes of the UTF-8 character at text (len >= 1 bytes left); 1 for a broken one.
  static int utf8CharLength(const char* text, int len);
  // A vector icon scaled into the box: the element count after element 0, the
  // polyline count, then per polyline n and n + 1 points in percent of the box.
  // An icon shorter than its counts is drawn as far as it goes.
  void drawIcon(const int32_t* icon, int x, int y, int w, int h);
  // The class's own icon, else a built-in one for its kind; returns the icon drawn.
  const int32_t* drawNeuronIcon(const NeuroClass* cls, int x, int y, int w, int h);
  static int manhattanDistance(const CanvasPoint& a, const CanvasPoint& b);

  int32_t width = 1, height = 1;
  SCanvas_Impl* impl = nullptr;  // set and cleared by the back-end
};
