// tests/desktop/render/window_pixels.h - WindowPixels, the test window set up for drawing in window pixels, y down, and reading them back.
#pragma once

#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "tests/desktop/render/gl_window_environment.h"
#include <cstdint>

// Window-sized pixel coordinates with y down, cleared to black, blending by alpha, and a
// current surface of the window's size (what scissors count from). begin() after the
// fixture's own set-up, end() before its tear-down.
struct WindowPixels {
  // depth: the projection keeps z within ±depth (3D nodes lift their drawing off the plane).
  void begin(float depth = 1) {
    surface.setSize(glwindow::kWidth, glwindow::kHeight);
    RenderSurface::setCurrent(&surface);
    glViewport(0, 0, glwindow::kWidth, glwindow::kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLCTarget& gl = GLCTarget::instance();
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.ortho(0, glwindow::kWidth, glwindow::kHeight, 0, -depth, depth);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
  }
  void end() {
    RenderSurface::setCurrent(nullptr);
    GLCTarget::instance().disable(GL_BLEND);
  }
  // The colour drawn at (x, y) of the window, y counted from the top, as 0xRRGGBB.
  static uint32_t colourAt(int x, int y) {
    glwindow::Pixel p = glwindow::readPixel(x, glwindow::kHeight - 1 - y);
    return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
  }

  RenderSurface surface;
};
