// viewer/scene/overlay_gl_state.cpp - the modes an overlay's state turns off.
#include "viewer/scene/overlay_gl_state.h"

#include <initializer_list>

OverlayGLState::OverlayGLState() {
  for (GLenum mode : {GL_TEXTURE_2D, GL_LIGHTING, GL_CULL_FACE, GL_BLEND, GL_COLOR_MATERIAL, GL_ALPHA_TEST})
    state.disable(mode);
  // Ours alone: the library must never delete it.
  state.ref();
}

OverlayGLState::~OverlayGLState() { state.deRef(); }
