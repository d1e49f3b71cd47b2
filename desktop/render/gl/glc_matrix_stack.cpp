// desktop/render/gl/glc_matrix_stack.cpp - pushing and popping an emulated matrix stack.
#include "desktop/render/gl/glc_matrix_stack.h"

// Holds a vector that is sized once and never grows, so top can point straight into it; depth and
// top must move together.
GLCMatrixStack::GLCMatrixStack(int c, GLenum m, GLenum q) : capacity(c), entries(size_t(c)), mode(m), query(q) {
  top = &entries[0];
}

void GLCMatrixStack::push() {
  if (depth >= capacity) return;
  // At depth 1 the copy goes to index 1, the first free entry.
  entries[size_t(depth)] = *top;
  depth++;
  top = &entries[size_t(depth - 1)];
}

void GLCMatrixStack::pop() {
  if (depth <= 1) return;
  depth--;
  top = &entries[size_t(depth - 1)];
}
