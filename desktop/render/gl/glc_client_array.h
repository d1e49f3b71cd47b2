// desktop/render/gl/glc_client_array.h - GLCClientArray, one emulated client-side vertex array.
#pragma once

#include <GL/glew.h>

// The array stays in client memory; the target hands it to
// glVertexAttribPointer at every draw.
struct GLCClientArray {
  bool enabled = false;
  const void* pointer = nullptr;
  GLint size = 0;     // components per vertex
  GLsizei stride = 0;  // bytes
  GLenum type = GL_FLOAT;
};
