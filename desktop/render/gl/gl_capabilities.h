// desktop/render/gl/gl_capabilities.h - what the GL context can do, asked once and remembered.
//
// GL thread only. The answers come from glGetString unless a program (a
// test) installs its own reader, which also forgets the answers remembered.
#pragma once

#include <GL/glew.h>

// GL_VERSION begins with a digit above 1. Without a version string: false.
bool isGL2();
// GL_EXTENSIONS holds name followed by a space or the end (not remembered).
bool hasGLExtension(const char* name);
// Textures of any size: GL 2 or GL_ARB_texture_non_power_of_two.
bool npotSupported();
// GL 2 or GL_EXT_framebuffer_object.
bool framebufferObjectsSupported();
// Units the emulation offers: always 1.
int maxTextureUnits();
// GL_MAX_TEXTURE_SIZE.
int maxTextureSize();
// The largest window the GL draws whole: GL_MAX_VIEWPORT_DIMS, each side
// also within GL_MAX_RENDERBUFFER_SIZE when framebuffer objects exist (the
// screen's passes are drawn into them). Not remembered: a GL context may differ.
void maxWindowSize(int& width, int& height);

// Reads GL_VERSION and GL_EXTENSIONS; null restores glGetString.
using GLStringReader = const char* (*)(GLenum name);
void setGLStringReader(GLStringReader reader);
