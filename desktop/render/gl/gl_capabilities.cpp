// desktop/render/gl/gl_capabilities.cpp - the cached capability answers.
#include "desktop/render/gl/gl_capabilities.h"

#include "desktop/render/gl/glc_target.h"
#include <algorithm>
#include <cstring>

namespace {

// Answers questions about the GL context from GL strings and limits, keeping the version verdict
// and the integer limits in file-level variables. String questions go through a replaceable
// reader; numeric limits come from GL directly or through the shared GLCTarget. The feature checks
// accept GL 2 first and look for an extension only below it.
const char* readWithGL(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

GLStringReader reader = readWithGL;

enum Known { UNKNOWN, NO, YES };
Known gl2 = UNKNOWN;
int textureSize = 0;  // 0: not asked yet
int textureUnits = 0;

}  // namespace

void setGLStringReader(GLStringReader r) {
  reader = r ? r : readWithGL;
  gl2 = UNKNOWN;
  textureSize = 0;
  textureUnits = 0;
}

bool isGL2() {
  if (gl2 == UNKNOWN) {
    gl2 = NO;
    const char* version = reader(GL_VERSION);
    // Only the first character counts: "4.6.0" gives YES, "1.5" gives NO, and a string starting
    // with a letter gives NO.
    if (version && version[0] >= '2' && version[0] <= '9') gl2 = YES;
  }
  return gl2 == YES;
}

bool hasGLExtension(const char* name) {
  const char* all = reader(GL_EXTENSIONS);
  if (!all || !*name) return false;
  size_t length = strlen(name);
  // A match may be just the front of a longer extension name, so the search moves on one character
  // until a match ends at a space or the end.
  for (const char* at = strstr(all, name); at; at = strstr(at + 1, name))
    if (at[length] == 0 || at[length] == ' ') return true;
  return false;
}

bool npotSupported() { return isGL2() || hasGLExtension("GL_ARB_texture_non_power_of_two"); }

bool framebufferObjectsSupported() { return isGL2() || hasGLExtension("GL_EXT_framebuffer_object"); }

int maxTextureUnits() {
  if (textureUnits == 0) GLCTarget::instance().getIntegerv(GL_MAX_TEXTURE_UNITS, &textureUnits);
  return textureUnits;
}

int maxTextureSize() {
  if (textureSize == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
  return textureSize;
}

void maxWindowSize(int& width, int& height) {
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  width = viewport[0];
  height = viewport[1];
  // Without framebuffer objects the renderbuffer limit cannot be queried, so the viewport limits
  // stand.
  if (!framebufferObjectsSupported()) return;
  GLint renderbuffer = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  if (renderbuffer <= 0) return;
  width = std::min(width, int(renderbuffer));
  height = std::min(height, int(renderbuffer));
}
