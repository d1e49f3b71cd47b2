// tests/desktop/render/canvas_gl_fixture.h - CanvasGL, the fixture of canvas drawing tests: the window in pixels from the top-left corner, GL state reset.
#pragma once

#include "desktop/render/gl/glc_target.h"
#include "tests/canvas/scripted_drawing.h"
#include "tests/desktop/render/window_pixels.h"
#include <gtest/gtest.h>

class CanvasGL : public ::testing::Test {
 protected:
  void SetUp() override {
    window.begin(2);
    // Plain drawing whatever earlier tests of this binary left behind.
    GLCTarget& gl = GLCTarget::instance();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.useProgram(nullptr);
    for (GLenum capability : {GL_BLEND, GL_TEXTURE_2D, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_LIGHTING,
                              GL_ALPHA_TEST, GL_FOG})
      gl.disable(capability);
    for (GLenum array : {GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY}) gl.disableClientState(array);
  }
  void TearDown() override {
    GLCTarget::instance().disable(GL_SCISSOR_TEST);
    window.end();
  }
  static uint32_t colourAt(int x, int y) { return WindowPixels::colourAt(x, y); }
  static bool lit(int x, int y) { return colourAt(x, y) != 0; }

  WindowPixels window;
  ScriptedDrawing drawing;
};

