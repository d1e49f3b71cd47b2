// viewer/scene/overlay_gl_state.h - OverlayGLState, the scene-graph library state that 2D overlays draw in.
//
// Texturing, lighting, face culling, blending, colour material and the alpha
// test are off, so that overlay colours show as given. It is applied through
// the library, which then knows to set its own state again for the next 3D
// drawing. Apply with the GL context current, before the pixel projection.
#pragma once

#include <plib/ssg.h>

class OverlayGLState {
 public:
  OverlayGLState();
  ~OverlayGLState();
  OverlayGLState(const OverlayGLState&) = delete;
  OverlayGLState& operator=(const OverlayGLState&) = delete;

  void apply() { state.apply(); }

 private:
  ssgSimpleState state;
};
