// desktop/render/gl/glc_matrix_stack.h - GLCMatrixStack, one emulated matrix stack of a fixed capacity.
#pragma once

#include "desktop/base/matrix4.h"
#include <GL/glew.h>
#include <vector>

// A push beyond the capacity and a pop of the last entry do nothing, as the
// drawing code expects of GL; neither is reported.
class GLCMatrixStack {
 public:
  // mode: GL_MODELVIEW, GL_PROJECTION or GL_TEXTURE; query: its *_MATRIX name.
  GLCMatrixStack(int capacity, GLenum mode, GLenum query);
  GLCMatrixStack(const GLCMatrixStack&) = delete;  // top points into entries
  GLCMatrixStack& operator=(const GLCMatrixStack&) = delete;

  // The new top is a copy of the old one (numbers and flags).
  void push();
  void pop();

  int depth = 1;  // entries in use, at least 1
  int capacity;
  Matrix4* top;  // the entry at depth - 1
  std::vector<Matrix4> entries;  // capacity entries, identity at first
  GLenum mode;
  GLenum query;
};
