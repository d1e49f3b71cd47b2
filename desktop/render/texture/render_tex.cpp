// desktop/render/texture/render_tex.cpp - the format ladder, binding, copying and releasing of render targets.
#include "desktop/render/texture/render_tex.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_tester_switches.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <vector>

// Finds a colour format the driver can render to and switches drawing between nested targets.
// resize resets the state and setSize walks the table: a pass allocates the textures, attaches
// them to a framebuffer and asks the GL whether it is complete. bind and finish then redirect
// drawing and hand it back through the shared currentFramebuffer, or finish copies when failed is
// set. Constructor and destructor keep the registry that releaseAll goes through. Entries of one
// quality are tried in table order.
const RenderTex::Format RenderTex::formats[] = {
    {QUALITY_FULL, GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {QUALITY_FULL, GL_RGB, GL_UNSIGNED_BYTE},
    {QUALITY_FULL, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {QUALITY_FULL, GL_RGBA, GL_UNSIGNED_BYTE},
    {QUALITY_DEFAULT, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {QUALITY_DEFAULT, GL_RGB, GL_UNSIGNED_BYTE},
    {QUALITY_DEFAULT, GL_RGBA, GL_UNSIGNED_BYTE},
    {QUALITY_ALPHA, GL_RGBA, GL_UNSIGNED_BYTE},
    {0, 0, 0},
};

GLuint RenderTex::currentFramebuffer = 0;

namespace {

constexpr int kCubeFaces = 6;

// Set when the registry is destroyed at exit; targets destroyed later leave it alone.
bool registryClosed = false;

// registryClosed lives outside this struct so that it can still be read once the vector is gone.
struct Registry {
  ~Registry() { registryClosed = true; }
  std::vector<RenderTex*> targets;
};

// Built on first use, so a target constructed during static initialisation finds it ready.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

RenderTex::RenderTex() {
  if (!registryClosed) registry().targets.push_back(this);
}

RenderTex::~RenderTex() {
  deleteObjects();
  if (registryClosed) return;
  std::vector<RenderTex*>& targets = registry().targets;
  auto found = std::find(targets.begin(), targets.end(), this);
  if (found != targets.end()) targets.erase(found);
}

void RenderTex::resize(int w, int h) {
  if (w == width && h == height) {
    resized = false;
    return;
  }
  if (glSwitches().avoidRenderTexMipmaps) mipmaps = false;
  resized = true;
  // nextFormat starts one past this, so -1 brings the walk back to the first entry.
  formatIndex = -1;
  failed = false;
  setSize(w, h);
}

void RenderTex::deleteObjects() {
  if (depthRenderbuffer) glDeleteRenderbuffersEXT(1, &depthRenderbuffer);
  if (framebuffer) glDeleteFramebuffersEXT(1, &framebuffer);
  if (colorTexture) glDeleteTextures(1, &colorTexture);
  if (depthTexture) glDeleteTextures(1, &depthTexture);
  // Zeroed names make a repeated call harmless; setSize calls this on every pass.
  depthRenderbuffer = framebuffer = colorTexture = depthTexture = 0;
}

// With QUALITY_DEFAULT the calls step from -1 to entries 4, 5 and 6, then answer false and leave
// formatIndex at 6.
bool RenderTex::nextFormat() {
  for (int i = formatIndex + 1; formats[i].quality != 0; i++)
    if (formats[i].quality == quality) {
      formatIndex = i;
      return true;
    }
  return false;
}

void RenderTex::allocateColor(int& lastGood) {
  GLCTarget& gl = GLCTarget::instance();
  glGenTextures(1, &colorTexture);
  gl.bindTexture(textureTarget, colorTexture);
  glTexParameteri(textureTarget, GL_TEXTURE_WRAP_S, GLint(wrap));
  glTexParameteri(textureTarget, GL_TEXTURE_WRAP_T, GLint(wrap));
  glTexParameteri(textureTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(textureTarget, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, 1);
  // Clears an earlier error, so that the check after glTexImage2D does not blame this format for
  // it.
  glGetError();
  const Format& f = formats[formatIndex];
  if (textureTarget == GL_TEXTURE_CUBE_MAP) {
    gl.enable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    for (int face = 0; face < kCubeFaces; face++)
      glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GLint(f.format), width, height, 0, f.format,
                   f.type, nullptr);
  } else {
    glTexImage2D(textureTarget, 0, GLint(f.format), width, height, 0, f.format, f.type, nullptr);
  }
  if (glGetError() == GL_NO_ERROR) lastGood = formatIndex;
  gl.bindTexture(textureTarget, 0);
}

void RenderTex::allocateDepthTexture(int& lastGood) {
  GLCTarget& gl = GLCTarget::instance();
  glGenTextures(1, &depthTexture);
  gl.bindTexture(GL_TEXTURE_2D, depthTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGetError();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  if (glGetError() == GL_NO_ERROR) lastGood = formatIndex;
  gl.bindTexture(GL_TEXTURE_2D, 0);
}

// formatIndex moves forward on each pass, so the loop ends at the latest when the table runs out.
// lastGood remembers the latest format for which a texture could be allocated, even if the
// framebuffer was refused, for copy mode to use.
void RenderTex::setSize(int w, int h) {
  int lastGood = -1;
  for (;;) {
    deleteObjects();
    width = w;
    height = h;
    // An empty or negative size has nothing to draw into.
    if (w <= 0 || h <= 0) return;
    if (!nextFormat()) {
      logPrintf("RenderTex", "setSize", LOG_ERROR, "framebuffer %dx%d gives up (requested=%d)", width, height, quality);
      failed = true;
      // This last pass allocates the texture again, since deleteObjects has just removed it, and
      // returns at the failed check without a framebuffer.
      formatIndex = lastGood;
    }
    // After a give-up without any format that could be allocated, nothing is copied either.
    if (formatIndex >= 0) allocateColor(lastGood);
    if (depthAsTexture) allocateDepthTexture(lastGood);
    if (failed) return;
    if (!framebufferObjectsSupported()) {
      failed = true;
      return;
    }
    glGenFramebuffersEXT(1, &framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    if (withDepth) {
      if (depthAsTexture) {
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_TEXTURE_2D, depthTexture, 0);
      } else {
        glGenRenderbuffersEXT(1, &depthRenderbuffer);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthRenderbuffer);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, width, height);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                     depthRenderbuffer);
      }
    }
    // One face is enough to test completeness, as all six share size and format; bind attaches the
    // face asked for.
    GLenum colorTarget =
        textureTarget == GL_TEXTURE_CUBE_MAP ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X) : GLenum(GL_TEXTURE_2D);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, colorTarget, colorTexture, 0);
    GLenum status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    // Back to the framebuffer a target being drawn into has bound (0 outside any).
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, currentFramebuffer);
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT) return;
    const Format& f = formats[formatIndex];
    logPrintf("RenderTex", "setSize", LOG_WARN, "framebuffer status=%x %dx%d format=%x type=%x", status, width, height,
              f.format, f.type);
  }
}

void RenderTex::bind(int face) {
  if (failed) return;
  // With A (framebuffer 5) bound and B (7) bound inside it, B keeps 5 and A keeps 0. There is one
  // slot per target, so a target must be finished before it is bound again, and nested targets
  // finish in reverse order.
  previousFramebuffer = currentFramebuffer;
  currentFramebuffer = framebuffer;
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
  if (textureTarget == GL_TEXTURE_CUBE_MAP && face >= 0 && face < kCubeFaces)
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                              GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), colorTexture, 0);
}

void RenderTex::finish() {
  GLCTarget& gl = GLCTarget::instance();
  if (failed) {
    if (colorTexture && formatIndex >= 0) {
      gl.bindTexture(textureTarget, colorTexture);
      // Reads the framebuffer bound now, so finish must run before the drawing is cleared or
      // covered.
      glCopyTexImage2D(textureTarget, 0, formats[formatIndex].format, 0, 0, width, height, 0);
    }
  } else {
    currentFramebuffer = previousFramebuffer;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, currentFramebuffer);
  }
  if (mipmaps && colorTexture) {
    gl.bindTexture(textureTarget, colorTexture);
    // Rendering through a framebuffer does not set off GL_GENERATE_MIPMAP, so the levels are built
    // explicitly.
    if (framebufferObjectsSupported()) glGenerateMipmapEXT(textureTarget);
  }
}

void RenderTex::drawTexture(const Rectf& r) {
  GLCTarget::instance().bindTexture(textureTarget, colorTexture);
  drawTexturedRect(r);
}

void RenderTex::drawTexturedRect(const Rectf& r) {
  GLCTarget& gl = GLCTarget::instance();
  const GLfloat vertices[8] = {r.x, r.y, r.x + r.width, r.y, r.x + r.width, r.y + r.height, r.x, r.y + r.height};
  const GLfloat texCoords[8] = {0, 1, 1, 1, 1, 0, 0, 0};
  gl.enable(GL_TEXTURE_2D);
  // Without the colour array all four corners take the current colour. The array states stay as
  // set here on return.
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.vertexPointer(2, GL_FLOAT, 0, vertices);
  gl.texCoordPointer(2, GL_FLOAT, 0, texCoords);
  gl.drawArrays(GL_TRIANGLE_FAN, 0, 4);
}

GLuint RenderTex::takeTexture() {
  GLuint texture = colorTexture;
  // Cleared before setSize, whose deleteObjects would otherwise delete the texture the caller now
  // owns.
  colorTexture = 0;
  if (width != 0 || height != 0) {
    if (glSwitches().avoidRenderTexMipmaps) mipmaps = false;
    resized = true;
    formatIndex = -1;
    failed = false;
    setSize(0, 0);
  } else {
    resized = false;
  }
  return texture;
}

void RenderTex::releaseAll() {
  if (registryClosed) return;
  // Size 0 × 0 makes the next resize rebuild the target even at its former size; formatIndex and
  // failed keep their values until that resize resets them.
  for (RenderTex* target : registry().targets) target->setSize(0, 0);
}
