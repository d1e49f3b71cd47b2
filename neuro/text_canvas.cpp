// neuro/text_canvas.cpp - TextCanvas, a character grid for debug pictures.
#include "neuro/text_canvas.h"

#include "neuro/segment_clip.h"
#include <cstdio>
#include <cstdlib>

// Maps segments from double coordinates to grid cells, clips them and marks the cells they pass,
// then joins the rows into text. Sizes below 1 become 1, so the grid has at least one cell.
TextCanvas::TextCanvas(int width, int height)
    : width(width > 0 ? width : 1), height(height > 0 ? height : 1), cells((size_t)this->width * this->height, ' ') {}

void TextCanvas::fill(char c) { cells.assign(cells.size(), c); }

void TextCanvas::setMapping(double sx, double sy, double ox, double oy) {
  scaleX = sx;
  scaleY = sy;
  offsetX = ox;
  offsetY = oy;
}

void TextCanvas::drawLine(double x1, double y1, double x2, double y2, char c) {
  IntSegment s{clampedTrunc(x1 * scaleX + offsetX), clampedTrunc(y1 * scaleY + offsetY),
               clampedTrunc(x2 * scaleX + offsetX), clampedTrunc(y2 * scaleY + offsetY)};
  if (!clipSegment(s, 0, width - 1, 0, height - 1)) return;
  int64_t x = s.x1, y = s.y1;
  // dy is held as a negative number, so err balances both axes. From (0,0) to (4,2), dx = 4, dy =
  // -2 and err starts at 2; the cells are (0,0), (1,1), (2,1), (3,2), (4,2).
  int64_t dx = std::llabs(s.x2 - s.x1), dy = -std::llabs(s.y2 - s.y1);
  int64_t stepX = s.x1 < s.x2 ? 1 : -1, stepY = s.y1 < s.y2 ? 1 : -1;
  int64_t err = dx + dy;
  for (;;) {
    // bisection may leave an end one cell off the grid after 100 halvings
    if (x >= 0 && x < width && y >= 0 && y < height) cells[(size_t)(y * width + x)] = c;
    // Tested after drawing, so a segment of one point still marks its cell.
    if (x == s.x2 && y == s.y2) break;
    // Taken once, so the second test is not affected by the first one's change to err; when both
    // hold, the step is diagonal.
    int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += stepX;
    }
    if (e2 <= dx) {
      err += dx;
      y += stepY;
    }
  }
}

std::string TextCanvas::text() const {
  std::string out;
  for (int row = 0; row < height; row++) {
    out.append(&cells[(size_t)row * width], (size_t)width);
    out += '\n';
  }
  return out;
}

void TextCanvas::print() const { std::fputs(text().c_str(), stdout); }
