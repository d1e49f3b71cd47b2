// tests/canvas/recording_drawing.h - RecordingDrawing, a canvas back-end that writes down every operation it gets, one text line each.
//
// Text is measured as charWidth pixels a byte, lines as lineHeight pixels.
#pragma once

#include "canvas/canvas_drawing.h"
#include "canvas/canvas_drawing_impl.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Turns each drawing call into a line of text, its name followed by its arguments separated by
// spaces, and keeps the lines in call order. Tests draw, then compare the lines from take() or
// search them with saw(). Text measurement, origin and refresh requests leave no line; they use or
// change plain fields that a test can set and read.
class RecordingDrawing : public CanvasDrawing_Impl {
 public:
  explicit RecordingDrawing(CanvasDrawing* owner) : CanvasDrawing_Impl(owner) {}

  void setClip(int32_t x, int32_t y, int32_t w, int32_t h) override { note("setClip", x, y, w, h); }
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override { note("fillRect", x, y, w, h); }
  // The P ending in this and other names tells the CanvasPoint overload from the one taking plain
  // numbers.
  void fillRect(const CanvasPoint& p, const CanvasPoint& s) override { note("fillRectP", p.x, p.y, s.x, s.y); }
  void fillAll() override { note("fillAll"); }
  void setColor(int r, int g, int b) override { note("setColor", r, g, b); }
  void setColor(int r, int g, int b, int a) override { note("setColorA", r, g, b, a); }
  // Written in tenths and cut to a whole number, so a width of 1.5 gives "setLineWidth 15".
  void setLineWidth(double w) override { note("setLineWidth", int(w * 10)); }
  void setLineStyle(int style) override { note("setLineStyle", style); }
  void moveTo(int32_t x, int32_t y) override { note("moveTo", x, y); }
  void lineTo(int32_t x, int32_t y) override { note("lineTo", x, y); }
  void moveTo(const CanvasPoint& p) override { note("moveToP", p.x, p.y); }
  void lineTo(const CanvasPoint& p) override { note("lineToP", p.x, p.y); }
  void line(const CanvasPoint& a, const CanvasPoint& b) override { note("lineP", a.x, a.y, b.x, b.y); }
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override { note("line", x1, y1, x2, y2); }
  // A negative length measures up to the terminator. Otherwise the length is an upper limit: 10
  // bytes of "abc" still measure 3 * 4 = 12 pixels.
  int textWidth(const char* text, int len) override {
    if (!text) return 0;
    return charWidth * int(len < 0 ? strlen(text) : strnlen(text, size_t(len)));
  }
  int textHeight() override { return lineHeight; }
  // A non-negative length is copied as given, so the text must hold that many bytes. "0/3" with
  // both numbers -1 is written as "drawText 0/3 -1"; the length itself is not recorded.
  void drawText(const char* text, int len, int maxWidth) override {
    calls.push_back("drawText " + std::string(text, len < 0 ? strlen(text) : size_t(len)) + " " +
                    std::to_string(maxWidth));
  }
  void dot(const CanvasPoint& c, int w, int h) override { note("dot", c.x, c.y, w, h); }
  void resetState() override { note("resetState"); }
  void getOrigin(CanvasPoint& p) override {
    // Adds to the point passed in, so the caller's value is kept as an offset.
    p.x += originX;
    p.y += originY;
  }
  void refresh() override { refreshes++; }

  // The calls since the last take, and a fresh start.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
  // Matches a whole line, arguments included, and leaves the record as it was.
  bool saw(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }

  std::vector<std::string> calls;
  int charWidth = 4, lineHeight = 10;
  int originX = 0, originY = 0;
  int refreshes = 0;

 private:
  template <class... Numbers>
  void note(const char* name, Numbers... numbers) {
    std::string line = name;
    ((line += " " + std::to_string(numbers)), ...);
    // Numbers are appended from left to right, so the order of arguments in the call is the order
    // in the line.
    calls.push_back(line);
  }
};
