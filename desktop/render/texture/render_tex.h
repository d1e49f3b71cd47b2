// desktop/render/texture/render_tex.h - RenderTex, an off-screen render target: a colour texture behind a framebuffer object.
//
// Not every colour format can be attached to a framebuffer on every driver,
// so setSize walks the format table for the target's quality until the
// framebuffer is complete (a warning per format refused). When none is, or
// framebuffer objects are missing, the target falls back to copying: drawing
// goes to whatever framebuffer is bound and finish copies the lower-left
// width × height pixels into the colour texture. bind/finish pairs of
// different targets may nest: each restores the framebuffer bound before
// it. Every target is in a process-wide registry so that a GL context reset
// can release them all. GL thread only.
#pragma once

#include "desktop/base/float_vectors.h"
#include <GL/glew.h>

class RenderTex {
 public:
  // quality: which format table entries may be tried.
  static constexpr int QUALITY_ALPHA = 1;    // RGBA only
  static constexpr int QUALITY_DEFAULT = 2;  // RGB 5-6-5, RGB, RGBA
  static constexpr int QUALITY_FULL = 3;     // luminance first

  struct Format {
    int quality;
    GLenum format;  // internal and pixel format
    GLenum type;
  };
  // The format table; an entry of quality 0 ends it.
  static const Format formats[];

  RenderTex();
  // Releases the GL objects and leaves the registry.
  ~RenderTex();
  RenderTex(const RenderTex&) = delete;
  RenderTex& operator=(const RenderTex&) = delete;

  // The current size only clears resized; another size starts again from the
  // first format of the quality (0 × 0 releases everything). Set withDepth,
  // depthAsTexture, mipmaps, wrap, quality and textureTarget before.
  void resize(int w, int h);
  // Re-creates every GL object for the size.
  void setSize(int w, int h);
  // Draws into the target from here (face 0..5 of a cube map); nothing in copy mode.
  void bind(int face = 0);
  // Back to the framebuffer bound before, or the copy; then the mipmaps.
  void finish();
  // The colour texture as a quad filling r.
  void drawTexture(const Rectf& r);
  // Whatever texture is bound, with (0, 1) at (x, y): upright under a y-down projection.
  static void drawTexturedRect(const Rectf& r);
  // Hands the colour texture to the caller and releases the rest.
  GLuint takeTexture();
  // Every target's GL objects, for a GL context reset; sizes become 0 × 0.
  static void releaseAll();

  // The framebuffer the targets bound last.
  static GLuint currentFramebuffer;

  int width = 0, height = 0;
  bool failed = false;  // copy mode
  bool withDepth = false;
  bool mipmaps = false;
  bool depthAsTexture = false;
  bool resized = false;
  GLenum wrap = GL_REPEAT;
  int formatIndex = -1;  // -1: none
  GLenum textureTarget = GL_TEXTURE_2D;
  int quality = QUALITY_DEFAULT;
  GLuint framebuffer = 0, depthRenderbuffer = 0, colorTexture = 0;
  GLuint previousFramebuffer = 0;
  GLuint depthTexture = 0;

 private:
  void deleteObjects();
  // False when the table has no further entry of the quality.
  bool nextFormat();
  void allocateColor(int& lastGood);
  void allocateDepthTexture(int& lastGood);
};
