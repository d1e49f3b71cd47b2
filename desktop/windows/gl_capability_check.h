// desktop/windows/gl_capability_check.h - the two GL extensions the edition asks of the driver before it starts.
#pragma once

#include <cstdio>

// The extension query: GLEW's glewIsSupported in the program, a stand-in in tests.
using GLExtensionQuery = bool (*)(const char* name);

// Without GL_ARB_vertex_buffer_object the edition cannot draw: writes
// "Can't use [GL_ARB_vertex_buffer_object].\n" to errors and returns false.
// Without GL_EXT_framebuffer_object it only writes the performance warning
// "Performance warning: can't use [GL_EXT_framebuffer_object].\n" there.
bool checkGLCapabilities(GLExtensionQuery isSupported, std::FILE* errors);
// glewIsSupported, for checkGLCapabilities.
bool glewExtensionSupported(const char* name);
