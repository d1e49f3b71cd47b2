// tests/desktop/render/gl_window_environment.h - the GL context of the GL tests: one GLUT window, and reading its pixels back.
//
// The test binary registers the environment once; its SetUp opens a window
// of kWidth x kHeight with a depth buffer and initialises GLEW. Tests draw
// into the window's back buffer and read pixels from it.
#pragma once

#include <GL/glew.h>
#include <cstdint>

namespace glwindow {

// A binary that draws larger views defines ZYLO_GL_TEST_WINDOW_SIZE.
#ifndef ZYLO_GL_TEST_WINDOW_SIZE
#define ZYLO_GL_TEST_WINDOW_SIZE 64
#endif
constexpr int kWidth = ZYLO_GL_TEST_WINDOW_SIZE, kHeight = ZYLO_GL_TEST_WINDOW_SIZE;

struct Pixel {
  uint8_t r, g, b, a;
};

// The pixel at (x, y), y counted from the bottom as GL does.
Pixel readPixel(int x, int y);

}  // namespace glwindow
