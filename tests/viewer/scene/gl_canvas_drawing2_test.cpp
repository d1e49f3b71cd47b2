// tests/viewer/scene/gl_canvas_drawing2_test.cpp - the bitmap font's metrics, clipped text, fills, lines and the blending cache, read back from a GLUT window.
#include "viewer/scene/gl_canvas_drawing2.h"

#include "canvas/canvas_drawing.h"
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int W = 200, H = 100;

// One GLUT window for the whole binary, drawn one unit a pixel with y downwards.
struct GlutWindow : ::testing::Environment {
  void SetUp() override {
    int argc = 1;
    char name[] = "viewer_scene_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(W, H);
    glutCreateWindow(name);
  }
};
const auto* const window = ::testing::AddGlobalTestEnvironment(new GlutWindow);

struct OnWindow : ::testing::Test {
  OnWindow() {
    drawing.width = W;
    drawing.height = H;
    glViewport(0, 0, W, H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.3, W - 0.3, H - 0.3, -0.3, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Red of the pixel at (x, y), y downwards.
  int redAt(int x, int y) {
    glFinish();
    unsigned char rgba[4] = {};
    glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return rgba[0];
  }
  // Lit pixels in columns x0 .. x1 - 1 of the text line at the top.
  int litIn(int x0, int x1) {
    glFinish();
    std::vector<unsigned char> rgba(size_t(W * H * 4));
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int lit = 0;
    for (int y = 0; y < GLCanvasDrawing2::LINE_HEIGHT; y++)
      for (int x = x0; x < x1; x++) lit += rgba[size_t(((H - 1 - y) * W + x) * 4)] > 128;
    return lit;
  }
  CanvasDrawing drawing;
  GLCanvasDrawing2 gl{&drawing};
};

TEST_F(OnWindow, TextWidthSumsTheAdvancesOfLowBytesOnly) {
  const int a = gl.textWidth("A", -1), b = gl.textWidth("B", -1);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  struct Case {
    const char* text;
    int len, width;
  };
  const Case cases[] = {
      {"AB", -1, a + b},        {"AB", 0, 0},      {"AB", 1, a},          {"A\xC3\xA9" "B", -1, a + b},
      {"\xFF\x80", -1, 0},      {"A\0B", 3, a},    {"", -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(gl.textWidth(c.text, c.len), c.width) << c.text << " " << c.len;
  EXPECT_EQ(gl.textHeight(), 21);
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
    EXPECT_GT(litIn(0, first), 0) << c.limit;
    EXPECT_EQ(litIn(first, full + 2) > 0, c.lastShown) << c.limit;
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
