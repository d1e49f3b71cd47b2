// tests/desktop/render/texture/render_tex_test.cpp - render targets under Mesa: formats, nesting, the copy fallback and drawing back.
#include "desktop/render/texture/render_tex.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_tester_switches.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;
using glwindow::readPixel;

// Drives RenderTex through its cycle in a real GL context: resize allocates, bind redirects
// drawing, finish ends it, and the results are read back from GL. bind and finish pair up like
// brackets, the inner target finishing before the outer one. The binding is asked of GL itself, so
// it can be compared with the target's own fields and with the static
// RenderTex::currentFramebuffer. That static, the tester switches and the GLCTarget singleton
// outlive a test, which is why the fixture resets them.
GLint boundFramebuffer() {
  GLint fb = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &fb);
  return fb;
}

// glIsTexture is true only for a name that has been bound at least once, so a name that was merely
// generated does not pass.
bool isTexture(GLuint name) { return name != 0 && glIsTexture(name); }

class RenderTargets : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT leaves a test between bind and finish, so it cannot count on
  // the target having restored anything.
  void TearDown() override {
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    // Reset together with the GL binding above: the static stands for what is bound, and a later
    // bind and finish would otherwise restore a stale framebuffer.
    RenderTex::currentFramebuffer = 0;
    GLCTarget::instance().useProgram(nullptr);
    GLCTarget::instance().releaseFixedPrograms();
    glUseProgram(0);
    glViewport(0, 0, kWidth, kHeight);
    // A default-constructed value undoes switches a test turned on, such as avoidRenderTexMipmaps.
    glSwitches() = GLTesterSwitches();
  }
};

TEST_F(RenderTargets, ResizeCreatesOnceAndZeroReleasesEverything) {
  RenderTex target;
  target.withDepth = true;
  target.depthAsTexture = true;
  target.resize(32, 16);
  EXPECT_TRUE(target.resized);
  EXPECT_FALSE(target.failed);
  EXPECT_EQ(target.formatIndex, 4) << "the default quality starts with RGB 5-6-5";
  ASSERT_NE(target.framebuffer, 0u);
  EXPECT_TRUE(isTexture(target.colorTexture));
  EXPECT_TRUE(isTexture(target.depthTexture));
  // The names are copied because resize(0, 0) zeroes the fields, and only the old names can show
  // that GL really deleted the objects.
  GLuint color = target.colorTexture;

  target.resize(32, 16);
  EXPECT_FALSE(target.resized) << "the same size only clears resized";
  EXPECT_EQ(target.colorTexture, color);

  GLuint fb = target.framebuffer, depth = target.depthTexture;
  target.resize(0, 0);
  EXPECT_TRUE(target.resized);
  EXPECT_EQ(target.framebuffer, 0u);
  EXPECT_EQ(target.colorTexture, 0u);
  EXPECT_EQ(target.depthTexture, 0u);
  EXPECT_EQ(target.depthRenderbuffer, 0u);
  EXPECT_FALSE(glIsTexture(color));
  EXPECT_FALSE(glIsTexture(depth));
  EXPECT_FALSE(glIsFramebufferEXT(fb));

  // With depthAsTexture left alone, the depth goes to a renderbuffer instead of a texture.
  RenderTex withBuffer;
  withBuffer.withDepth = true;
  withBuffer.quality = RenderTex::QUALITY_ALPHA;
  withBuffer.resize(8, 8);
  EXPECT_EQ(withBuffer.formatIndex, 7);
  EXPECT_NE(withBuffer.depthRenderbuffer, 0u);
}

TEST_F(RenderTargets, MipmapsAreDroppedWhenTheTesterDistrustsThem) {
  RenderTex target;
  target.mipmaps = true;
  target.resize(16, 16);
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, target.colorTexture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
  glSwitches().avoidRenderTexMipmaps = true;
  // The size must change for the switch to be noticed, since a resize to the same size does no new
  // setup. The target's own mipmaps flag is then cleared, not just ignored.
  target.resize(8, 8);
  EXPECT_FALSE(target.mipmaps);
  glBindTexture(GL_TEXTURE_2D, target.colorTexture);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(RenderTargets, AnImpossibleSizeGivesUpAfterTheOneAlphaFormat) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  RenderTex target;
  target.quality = RenderTex::QUALITY_ALPHA;
  LogCapture log;
  // Twice the largest texture side makes the allocation itself fail, so no format can succeed.
  // Alpha quality has a single format to try, hence exactly one warning before the final error.
  target.resize(maxSize * 2, 4);
  EXPECT_TRUE(target.failed);
  size_t warnings = 0;
  // find() == 0 accepts only messages that begin with this text.
  for (const LogCapture::Entry& e : log.entries())
    if (e.level == LOG_WARN && e.text.find("framebuffer status=") == 0) warnings++;
  EXPECT_EQ(warnings, 1u) << "only RGBA / unsigned byte was tried";
  char expected[80];
  std::snprintf(expected, sizeof expected, "framebuffer %dx4 gives up (requested=1)", maxSize * 2);
  EXPECT_TRUE(log.has("RenderTex", "setSize", LOG_ERROR, expected)) << log.text();
  EXPECT_EQ(target.formatIndex, -1) << "no format could even be allocated";
  EXPECT_EQ(target.colorTexture, 0u);
  // Copy mode: bind leaves the binding alone, finish has nothing to copy into.
  target.bind();
  EXPECT_EQ(boundFramebuffer(), 0);
  target.finish();
  // GL keeps an error until it is asked for, so this also shows that the failed allocations in
  // resize left none pending.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Poses as a GL 1.5 driver with no extensions; framebuffer objects are core only from 3.0 and need
// an extension before that.
const char* noFramebuffers(GLenum name) { return name == GL_VERSION ? "1.5" : ""; }

TEST_F(RenderTargets, WithoutFramebufferObjectsFinishCopiesTheLowerLeftCorner) {
  RenderTex target;
  setGLStringReader(noFramebuffers);
  target.resize(8, 8);
  // The real strings return straight after resize: the choice of copy mode is made there, and bind
  // and finish follow it from the target's state.
  setGLStringReader(nullptr);
  // failed here means no framebuffer, not no texture: unlike the impossible size above, a colour
  // texture exists for finish to copy into.
  EXPECT_TRUE(target.failed);
  EXPECT_EQ(target.framebuffer, 0u);
  ASSERT_TRUE(isTexture(target.colorTexture));

  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // glClear obeys the scissor box, so columns 0 to 3 turn green and 4 to 7 stay blue.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 4, 8);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  target.bind();
  EXPECT_EQ(boundFramebuffer(), 0);
  target.finish();
  std::vector<uint8_t> pixels(8 * 8 * 4);
  glBindTexture(GL_TEXTURE_2D, target.colorTexture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(pixels[1], 255) << "left half green";
  // Texel (7, 7) starts at byte (7 * 8 + 7) * 4 = 252; adding 2 reaches its blue and adding 1 its
  // green.
  EXPECT_EQ(pixels[(7 * 8 + 7) * 4 + 2], 255) << "right half blue";
  EXPECT_EQ(pixels[(7 * 8 + 7) * 4 + 1], 0);
}

TEST_F(RenderTargets, NestedTargetsRestoreTheOuterFramebuffer) {
  RenderTex outer, inner;
  outer.resize(16, 16);
  inner.resize(8, 8);
  outer.bind();
  EXPECT_EQ(boundFramebuffer(), GLint(outer.framebuffer));
  inner.bind();
  EXPECT_EQ(boundFramebuffer(), GLint(inner.framebuffer));
  RenderTex late;
  // Setting up a framebuffer means binding it, so resize has to put back whatever was bound
  // before.
  late.resize(4, 4);
  EXPECT_EQ(boundFramebuffer(), GLint(inner.framebuffer)) << "making a target inside another keeps the binding";
  inner.finish();
  EXPECT_EQ(boundFramebuffer(), GLint(outer.framebuffer));
  outer.finish();
  EXPECT_EQ(boundFramebuffer(), 0);
  EXPECT_EQ(RenderTex::currentFramebuffer, 0u);
}

TEST_F(RenderTargets, AQuadDrawnIntoATargetShowsUpright) {
  GLCTarget& gl = GLCTarget::instance();
  RenderTex target;
  target.quality = RenderTex::QUALITY_ALPHA;
  target.resize(32, 32);
  ASSERT_FALSE(target.failed);
  target.bind();
  glViewport(0, 0, 32, 32);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Red over the top half, with y growing downwards.
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  // Passing 32 as bottom and 0 as top puts y = 0 at the upper edge, so the quad from y 0 to 16
  // fills framebuffer rows 16 to 31, counted from below.
  gl.ortho(0, 32, 32, 0, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.color4f(1, 0, 0, 1);
  // Strip order: upper left, upper right, lower left, lower right. The array must outlive
  // drawArrays, because vertexPointer is given only its address.
  const GLfloat top[8] = {0, 0, 32, 0, 0, 16, 32, 16};
  gl.vertexPointer(2, GL_FLOAT, 0, top);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
  target.finish();

  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.ortho(0, kWidth, kHeight, 0, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  // The current colour is still the quad's red; multiplied into the texture it would turn the
  // green half black.
  gl.color4f(1, 1, 1, 1);
  target.drawTexture({0, 0, float(kWidth), float(kHeight)});
  // glReadPixels counts rows from the bottom, so kHeight - 8 lies near the top of the window.
  glwindow::Pixel high = readPixel(32, kHeight - 8), low = readPixel(32, 8);
  EXPECT_EQ(high.r, 255) << "the top of the window is red";
  EXPECT_EQ(high.g, 0);
  EXPECT_EQ(low.r, 0) << "the bottom green";
  EXPECT_EQ(low.g, 255);
  // TearDown resets programs but not matrices, arrays or texture state of the shared GLCTarget, so
  // they are put back here.
  gl.bindTexture(GL_TEXTURE_2D, 0);
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.disableClientState(GL_VERTEX_ARRAY);
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  gl.matrixMode(GL_MODELVIEW);
}

TEST_F(RenderTargets, TakingTheTextureHandsItOverAndReleasingAllEmptiesEveryTarget) {
  RenderTex first, second;
  first.resize(8, 8);
  second.resize(4, 4);
  GLuint taken = first.takeTexture();
  EXPECT_TRUE(isTexture(taken)) << "still alive: the caller owns it";
  EXPECT_EQ(first.framebuffer, 0u);
  EXPECT_EQ(first.width, 0);
  EXPECT_TRUE(first.resized);
  // Taking from an empty target yields 0 and clears resized, because nothing changed this time.
  EXPECT_EQ(first.takeTexture(), 0u);
  EXPECT_FALSE(first.resized);
  glDeleteTextures(1, &taken);

  GLuint secondColor = second.colorTexture;
  // Static, and reaches second without being given it: live targets are known to the class.
  RenderTex::releaseAll();
  EXPECT_EQ(second.width, 0);
  EXPECT_EQ(second.colorTexture, 0u);
  EXPECT_FALSE(glIsTexture(secondColor));
}

TEST_F(RenderTargets, ACubeMapTargetDrawsIntoTheFaceItBinds) {
  RenderTex cube;
  // Set before resize, which creates the texture for this target.
  cube.textureTarget = GL_TEXTURE_CUBE_MAP;
  cube.quality = RenderTex::QUALITY_ALPHA;
  cube.resize(4, 4);
  ASSERT_FALSE(cube.failed);
  for (int face = 0; face < 6; face++) {
    cube.bind(face);
    glViewport(0, 0, 4, 4);
    // Each face gets its own red: face 3 is cleared to 0.6, which is stored as 153 = 3 * 51.
    glClearColor(float(face) / 5.0f, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    cube.finish();
  }
  // Read only after all six are drawn, so a clear that landed in the wrong face would have
  // overwritten another one's value.
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube.colorTexture);
  for (int face = 0; face < 6; face++) {
    uint8_t pixels[4 * 4 * 4] = {};
    glGetTexImage(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    EXPECT_NEAR(pixels[0], face * 51, 1) << face;
  }
  glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

}  // namespace
