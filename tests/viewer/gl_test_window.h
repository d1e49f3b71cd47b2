// tests/viewer/gl_test_window.h - the GL context of the viewer's GL tests: one GLUT window and reading its pixels back.
//
// The test binary registers the window once; tests draw into its back buffer
// of SIZE x SIZE pixels. (The desktop's test window brings GLEW, whose header
// cannot follow the gl.h that the scene-graph library's header includes.)
#pragma once

#include <cstdint>

namespace viewertest {

constexpr int SIZE = 64;

struct Pixel {
  uint8_t r, g, b, a;
};

// The pixel at (x, y), y counted from the bottom as GL does.
Pixel readPixel(int x, int y);

}  // namespace viewertest
