// tests/desktop/render/gl/viewport_clear_test.cpp - a rectangle cleared instead of filled leaves the fill's pixels, or is filled.
#include "desktop/render/gl/viewport_clear.h"

#include "desktop/render/gl/glc_target.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/desktop/render/shaded_fragments.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;

// Draws each case twice, first as a plain fill and then through clearViewportIfCovered with the
// fill as fallback, and compares the two windows byte for byte. prepare puts the same state and
// backdrop in place before both passes, so a difference can come from the clear alone. Afterwards
// the scissor state and the clear colour must be as they were before the call. The backdrop
// differs from the fill colours, so an unpainted pixel shows, and its components are exact in
// binary, which allows the comparison without a tolerance.
constexpr float kBackdrop[4] = {0, 0, 0.25f, 1};

struct Case {
  const char* what;
  float x, y, width, height;  // the rectangle, placed by a translation
  uint32_t argb;
  std::function<void(GLCTarget&)> state;  // after the window-pixel matrices
  bool cleared;
  bool shadesNothing;  // a clear of the whole window; a clear of a part is shaded by GL as a fill
};

class ViewportClear : public ::testing::Test {
 protected:
  // Viewport, scissor, depth test and clear colour belong to the context, not to the target, and
  // would carry over into later tests.
  void TearDown() override {
    glViewport(0, 0, kWidth, kHeight);
    glScissor(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    target->releaseFixedPrograms();
  }

  // A fresh target with the window in pixels, y down, over the backdrop. A
  // target leaves its programs to its owner: the last one's are released first.
  void prepare(const Case& c) {
    if (target) target->releaseFixedPrograms();
    target = std::make_unique<GLCTarget>();
    glViewport(0, 0, kWidth, kHeight);
    // glClear obeys the scissor, so a clip left by the previous pass would keep old pixels outside
    // its box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBackdrop[0], kBackdrop[1], kBackdrop[2], kBackdrop[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target->matrixMode(GL_PROJECTION);
    // No matrix is reset first: a new target starts from identity, so these calls give the
    // complete matrices.
    target->ortho(0, kWidth, kHeight, 0, -1, 1);
    target->matrixMode(GL_MODELVIEW);
    target->translatef(c.x, c.y, 0);
    if (c.state) c.state(*target);
    // A client vertex array is read when drawing, after prepare has returned, so the corners live
    // in the fixture.
    corners = {0, 0, c.width, 0, c.width, c.height, 0, c.height};
    target->vertexPointer(2, GL_FLOAT, 0, corners.data());
    target->enableClientState(GL_VERTEX_ARRAY);
    const uint32_t a = c.argb >> 24;
    if (a == 0xff) target->disable(GL_BLEND);
    else target->enable(GL_BLEND);
    // The casts keep the low byte: 0xff20c040 gives red 0x20, green 0xc0 and blue 0x40.
    target->color4ub(GLubyte(c.argb >> 16), GLubyte(c.argb >> 8), GLubyte(c.argb), GLubyte(a));
  }
  static std::vector<unsigned char> window() {
    std::vector<unsigned char> rgba(size_t(kWidth * kHeight * 4));
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }

  std::unique_ptr<GLCTarget> target;
  std::vector<float> corners;
};

TEST_F(ViewportClear, TakenOnlyWhereTheFillWouldLeaveTheSamePixels) {
  // The identity is loaded because prepare has already multiplied its own projection in. Units
  // stay one pixel wide, now counted from the middle of the window.
  const auto rightHalf = [](GLCTarget& gl) {
    glViewport(kWidth / 2, 0, kWidth / 2, kHeight);
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.ortho(0, kWidth / 2, kHeight, 0, -1, 1);
    gl.matrixMode(GL_MODELVIEW);
  };
  // The turned case still covers the window: its far corner (kHeight, kWidth) is rotated to
  // (kWidth, -kHeight) and then moved by kHeight to (kWidth, 0). It is expected to be filled all
  // the same.
  const Case cases[] = {
      {"the whole window", 0, 0, kWidth, kHeight, 0xff20c040, nullptr, true, true},
      {"larger than the window", -10, -10, kWidth + 20, kHeight + 20, 0xff20c040, nullptr, true, true},
      {"one pixel short", 0, 0, kWidth - 1, kHeight, 0xff20c040, nullptr, false, false},
      {"translucent", 0, 0, kWidth, kHeight, 0x8020c040, nullptr, false, false},
      {"turned", 0, kHeight, kHeight, kWidth, 0xff20c040, [](GLCTarget& gl) { gl.rotatef(-90, 0, 0, 1); }, false, false},
      {"depth tested", 0, 0, kWidth, kHeight, 0xff20c040, [](GLCTarget&) { glEnable(GL_DEPTH_TEST); }, false, false},
      {"lit", 0, 0, kWidth, kHeight, 0xff20c040, [](GLCTarget& gl) { gl.enable(GL_LIGHTING); }, false, false},
      {"the viewport's half of the window", 0, 0, kWidth / 2, kHeight, 0xff20c040, rightHalf, true, false},
      {"under a clip", 0, 0, kWidth, kHeight, 0xff20c040,
       [](GLCTarget& gl) {
         gl.enable(GL_SCISSOR_TEST);
         glScissor(8, 4, 20, 30);
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c);
    target->drawArrays(GL_TRIANGLE_FAN, 0, 4);
    const std::vector<unsigned char> filled = window();

    prepare(c);
    // Read after prepare, because a case may set its own clip there.
    GLint boxBefore[4] = {}, boxAfter[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, boxBefore);
    const GLboolean clippedBefore = glIsEnabled(GL_SCISSOR_TEST);
    bool cleared = false;
    const long long shaded = shadedFragments([&] {
      cleared = clearViewportIfCovered(*target, c.width, c.height, c.argb);
      if (!cleared) target->drawArrays(GL_TRIANGLE_FAN, 0, 4);
    });
    EXPECT_EQ(cleared, c.cleared);
    EXPECT_TRUE(window() == filled) << "the pixels differ from the fill's";
    // A negative count means the driver cannot count, and the check is left out.
    if (shaded >= 0) {
      EXPECT_EQ(shaded == 0, c.shadesNothing) << "a whole clear shades nothing, a fill each pixel";
    }
    glGetIntegerv(GL_SCISSOR_BOX, boxAfter);
    EXPECT_TRUE(std::equal(boxBefore, boxBefore + 4, boxAfter)) << "the scissor box is restored";
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), clippedBefore);
    GLfloat clearColour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    EXPECT_TRUE(std::equal(clearColour, clearColour + 4, kBackdrop)) << "the clear colour is restored";
    // This was switched on in GL directly and prepare does not switch it off, so it would leak
    // into the next case.
    glDisable(GL_DEPTH_TEST);
    target->releaseFixedPrograms();
  }
}

}  // namespace
