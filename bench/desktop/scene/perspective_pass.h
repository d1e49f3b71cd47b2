// bench/desktop/scene/perspective_pass.h - startPerspectivePass, the current pass of the draw benchmarks: looking down −z, nothing culled.
#pragma once

#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/render_pass.h"

// Opens the window, sets a 60° perspective (near 0.1, far 100) from the origin and makes pass current.
inline void startPerspectivePass(RenderPass& pass) {
  ensureBenchWindow();
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.perspective(60, 1, 0.1f, 100);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  pass.frustum.update();
  pass.culling = 0;
  RenderPass::makeCurrent(&pass);
}
