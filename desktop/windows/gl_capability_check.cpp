// desktop/windows/gl_capability_check.cpp - the vertex-buffer and framebuffer extension checks.
#include "desktop/windows/gl_capability_check.h"

#include <GL/glew.h>

bool checkGLCapabilities(GLExtensionQuery isSupported, std::FILE* errors) {
  if (!isSupported("GL_ARB_vertex_buffer_object")) {
    std::fprintf(errors, "Can't use [GL_ARB_vertex_buffer_object].\n");
    return false;
  }
  if (!isSupported("GL_EXT_framebuffer_object"))
    std::fprintf(errors, "Performance warning: can't use [GL_EXT_framebuffer_object].\n");
  return true;
}

bool glewExtensionSupported(const char* name) { return glewIsSupported(name) == GL_TRUE; }
