// tests/viewer/scene/gl_canvas_drawing2_test.cpp - the bitmap font's metrics, clipped text, fills, lines and the blending cache, read back.
#include "viewer/scene/gl_canvas_drawing2.h"

#include "canvas/canvas_drawing.h"
#include "tests/viewer/scene/glut_test_window.h"
#include <GL/gl.h>

namespace {

struct OnWindow : PixelWindow {
  OnWindow() {
    drawing.width = W;
    drawing.height = H;
  }
  int textLit(int x0, int x1) { return litIn(x0, x1, 0, GLCanvasDrawing2::LINE_HEIGHT); }
  CanvasDrawing drawing;
  GLCanvasDrawing2 gl{&drawing};
};

// A character outside the font, or a byte that starts none, is one mark wide.
TEST_F(OnWindow, TextWidthSumsTheAdvancesOfGlyphsAndMarks) {
  const int a = gl.textWidth("A", -1), b = gl.textWidth("B", -1), mark = gl.textWidth("\xC3\xA9", -1);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_GT(mark, 0);
  struct Case {
    const char* text;
    int len, width;
  };
  const Case cases[] = {
      {"AB", -1, a + b},
      {"AB", 0, 0},
      {"AB", 1, a},
      {"A\xC3\xA9" "B", -1, a + mark + b},        // e acute, two bytes
      {"\xE6\x97\xA5", -1, mark},                 // a CJK character, three bytes
      {"\xF0\x9F\x98\x80" "A", -1, mark + a},     // an emoji, four bytes
      {"\xFF\x80", -1, 2 * mark},                  // two bytes that start no character
      {"\xE6\x97" "A", -1, mark + a},              // a cut character, then a glyph
      {"\xE6\x97\xA5", 2, mark},                  // the length cuts the character
      {"A\0B", 3, a},
      {"", -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(gl.textWidth(c.text, c.len), c.width) << c.text << " " << c.len;
  EXPECT_EQ(gl.textHeight(), 21);
}

// Lit column runs of the text line: one a glyph or mark that does not touch its neighbours.
int inkRuns(int x1) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < x1; x++) {
    const bool lit = PixelWindow::litIn(x, x + 1, 0, GLCanvasDrawing2::LINE_HEIGHT) > 0;
    if (lit && !inRun) runs++;
    inRun = lit;
  }
  return runs;
}

TEST_F(OnWindow, EachCharacterOutsideTheFontIsDrawnAsOneMark) {
  struct Case {
    const char* text;
    int marks;
  };
  const Case cases[] = {
      {"\xC3\xA9\xE6\x97\xA5", 2},  // "é日" as a label holds it
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},
      {"\xFF\x80", 2},
      {"\xC3", 1},
  };
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    gl.setColor(255, 255, 255);
    gl.moveTo(0, 0);
    const int width = gl.drawTextWidth(c.text, -1, -1);
    EXPECT_EQ(width, gl.textWidth(c.text, -1)) << c.text;
    EXPECT_EQ(inkRuns(W), c.marks) << c.text;
    // A mark is a box: its left edge is lit from top to bottom, its inside is dark.
    EXPECT_GE(litIn(0, 2, 0, GLCanvasDrawing2::LINE_HEIGHT), 10) << c.text;
    EXPECT_EQ(litIn(3, 8, 7, 13), 0) << c.text;
  }
  // Beside ASCII the marks keep their places: "héllo" draws h, a mark, l, l, o.
  glClear(GL_COLOR_BUFFER_BIT);
  gl.moveTo(0, 0);
  const int h = gl.textWidth("h", -1);
  gl.drawTextWidth("h\xC3\xA9llo", -1, -1);
  EXPECT_GT(litIn(h, h + 2, 0, GLCanvasDrawing2::LINE_HEIGHT), 10);
}

TEST_F(OnWindow, ALimitOnePixelShortLeavesTheLastGlyphOut) {
  const int full = gl.textWidth("WM", -1), first = gl.textWidth("W", -1);
  struct Case {
    int limit, drawn;
    bool lastShown;
  };
  const Case cases[] = {{-1, full, true}, {full, full, true}, {full - 1, first, false}};
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    gl.setColor(255, 255, 255);
    gl.moveTo(0, 0);
    EXPECT_EQ(gl.drawTextWidth("WM", -1, c.limit), c.drawn) << c.limit;
    EXPECT_GT(textLit(0, first), 0) << c.limit;
    EXPECT_EQ(textLit(first, full + 2) > 0, c.lastShown) << c.limit;
  }
}

TEST_F(OnWindow, FillsAndLinesLandOnTheirPixels) {
  gl.setColor(255, 0, 0);
  gl.fillRect(10, 10, 20, 20);
  gl.line(50, 50, 90, 50);
  EXPECT_EQ(redAt(10, 10), 255);
  EXPECT_EQ(redAt(29, 29), 255);
  EXPECT_EQ(redAt(30, 20), 0);
  EXPECT_EQ(redAt(9, 20), 0);
  EXPECT_EQ(redAt(70, 50), 255);
  EXPECT_EQ(redAt(70, 52), 0);
  gl.fillAll();
  EXPECT_EQ(redAt(W - 1, H - 1), 255);
}

TEST_F(OnWindow, BlendingIsSwitchedOnlyOnAChange) {
  gl.setColor(255, 0, 0, 128);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  gl.setColor(255, 0, 0);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glEnable(GL_BLEND);  // by someone else: the cache still says off
  gl.setColor(255, 0, 0);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  gl.setColor(0, 0, 0, 255);
  gl.resetState();
  glDisable(GL_BLEND);
  gl.setColor(0, 0, 0, 255);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(OnWindow, HalfAlphaBlendsWithWhatIsThere) {
  gl.setColor(255, 0, 0);
  gl.fillAll();
  gl.setColor(0, 0, 0, 128);
  gl.fillRect(0, 0, 10, 10);
  EXPECT_NEAR(redAt(5, 5), 127, 2);
  EXPECT_EQ(redAt(15, 5), 255);
}

}  // namespace
