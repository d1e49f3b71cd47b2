// tests/neuro/text_canvas_test.cpp - lines on a character grid: mapping, clipping and both ends drawn.
#include "neuro/text_canvas.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TextCanvas, LinesAreMappedClippedAndDrawnEndToEnd) {
  struct Case {
    double x1, y1, x2, y2;
    const char* picture;  // 5 x 3, rows joined by line feeds
  };
  const Case cases[] = {
      {0, 0, 4, 0, "#####\n.....\n.....\n"},
      {0, 0, 2, 2, "#....\n.#...\n..#..\n"},
      {-10, 1, 10, 1, ".....\n#####\n.....\n"},  // both ends off the grid
      {4, 2, 4, 2, ".....\n.....\n....#\n"},     // a point
      {-3, -3, -1, -1, ".....\n.....\n.....\n"}, // wholly outside
  };
  for (const Case& c : cases) {
    TextCanvas canvas(5, 3);
    canvas.fill('.');
    canvas.drawLine(c.x1, c.y1, c.x2, c.y2, '#');
    EXPECT_EQ(canvas.text(), c.picture) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
  TextCanvas mapped(5, 3);
  mapped.fill('.');
  mapped.setMapping(2, 1, 1, 1);  // x 0..1.5 to columns 1..4, y 0 to row 1
  mapped.drawLine(0, 0, 1.5, 0, 'A');
  EXPECT_EQ(mapped.text(), ".....\n.AAAA\n.....\n");
}

}  // namespace
