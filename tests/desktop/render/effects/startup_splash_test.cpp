// tests/desktop/render/effects/startup_splash_test.cpp - the splash's image rectangle, its fade, and its bands and image read back under Mesa.
#include "desktop/render/effects/startup_splash.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_image.h"
#include "tests/desktop/render/gl_window_environment.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;

// Checks the splash's arithmetic on its own first, then the pixels it leaves in the window.
// imageRect() and fadeAlpha() are plain calculations tested from tables, while the drawing tests
// go through the single StartupSplash instance. That instance shows the image found in the texture
// cache under "VN-splash", so a test decides whether an image exists by calling redSplash() or
// not. The instance and the cache outlive a test, and the fixture has to reset both.
TEST(StartupSplash, ImageIsFittedTo80PercentAndCentred) {
  const struct {
    int tw, th, W, H;
    StartupSplash::Rect r;
  } cases[] = {
      {400, 100, 800, 600, {80, 220, 720, 380}},
      {100, 100, 800, 600, {160, 60, 640, 540}},
      {32, 8, 64, 64, {6, 25, 57, 38}},
      {1, 3, 300, 300, {110, 30, 190, 270}},
  };
  // The tighter side decides the scale. A 400 x 100 image in 800 x 600 becomes 80% of 800 = 640
  // wide and so 160 high, centred from 80 to 720 and from 220 to 380. Edges drop their fractions:
  // 32 x 8 in 64 x 64 spans 6.4 to 57.6, which becomes 6 to 57.
  for (const auto& c : cases) {
    const StartupSplash::Rect r = StartupSplash::imageRect(c.tw, c.th, c.W, c.H);
    EXPECT_EQ(r.x0, c.r.x0) << c.tw << "x" << c.th;
    EXPECT_EQ(r.y0, c.r.y0) << c.tw << "x" << c.th;
    EXPECT_EQ(r.x1, c.r.x1) << c.tw << "x" << c.th;
    EXPECT_EQ(r.y1, c.r.y1) << c.tw << "x" << c.th;
  }
}

TEST(StartupSplash, FadesAlongASmoothStepInTheLastSecond) {
  const struct {
    // Seconds since the fade began: 0 or less is still opaque, 1 is gone. Halfway, the smooth step
    // is 3 * 0.25 - 2 * 0.125 = 0.5, and half of 255 is cut from 127.5 to 127.
    float d;
    int alpha;
  } cases[] = {{-1.0f, 255}, {-0.01f, 255}, {0.0f, 255}, {0.5f, 127}, {1.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(StartupSplash::fadeAlpha(c.d), c.alpha) << c.d;
}

class SplashDrawing : public ::testing::Test {
 public:
  void SetUp() override {
    surface.setSize(kWidth, kHeight);
    RenderSurface::setCurrent(&surface);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // A test may end with the splash still holding its texture, so that reference is given back here
  // before the pointer is dropped. Emptying the cache keeps the red image away from the test that
  // needs no image to be loaded.
  void TearDown() override {
    StartupSplash& s = StartupSplash::instance();
    if (s.texture) s.texture->decref();
    s.texture = nullptr;
    s.fadeEnd = 0;
    RenderSurface::setCurrent(nullptr);
    GLCTarget& gl = GLCTarget::instance();
    gl.disable(GL_BLEND);
    gl.disable(GL_TEXTURE_2D);
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.bindTexture(GL_TEXTURE_2D, 0);
    CTexture::clearCache();
  }
  // A red 32 x 8 splash: it covers x 6 .. 57, y 25 .. 38 of the window.
  static void redSplash() {
    TextureImage image;
    image.width = 32;
    image.height = 8;
    image.bytesPerPixel = 4;
    image.format = GL_RGBA;
    image.pixels = static_cast<uint8_t*>(std::malloc(32 * 8 * 4));
    for (int i = 0; i < 32 * 8; i++) {
      image.pixels[i * 4] = 255;
      image.pixels[i * 4 + 1] = image.pixels[i * 4 + 2] = 0;
      image.pixels[i * 4 + 3] = 255;
    }
    // A failed fatal assertion in a helper leaves only the helper; the calling test would go on
    // without an image.
    ASSERT_NE(CTexture::setFromImage("VN-splash", image), nullptr);
  }
  // GL counts rows from the bottom and the splash's rectangle from the top, so y 0 reads row
  // kHeight - 1.
  static glwindow::Pixel at(int x, int y) { return glwindow::readPixel(x, kHeight - 1 - y); }
  RenderSurface surface;
};

TEST_F(SplashDrawing, OpaqueSplashIsTheImageOnWhite) {
  redSplash();
  StartupSplash::instance().draw(255);
  // The spots lie close to either side of the rectangle's edges: x 8 and 55 are inside 6 to 57, x
  // 3 and 60 outside. Red is high in both the image and the white around it, so green tells them
  // apart.
  const struct {
    int x, y;
    bool image;
  } spots[] = {{32, 32, true}, {8, 27, true}, {55, 36, true}, {3, 32, false}, {60, 32, false},
               {32, 20, false}, {32, 42, false}, {1, 1, false}};
  for (const auto& s : spots) {
    const glwindow::Pixel p = at(s.x, s.y);
    EXPECT_GT(p.r, 240) << s.x << "," << s.y;
    if (s.image)
      EXPECT_LT(p.g, 20) << s.x << "," << s.y;
    else
      EXPECT_GT(p.g, 240) << s.x << "," << s.y;
  }
}

TEST_F(SplashDrawing, BeforeTheImageLoadsOnlyTheOpaqueDrawClears) {
  StartupSplash::instance().draw(100);
  EXPECT_LT(at(32, 32).r, 10) << "nothing at all is drawn";
  StartupSplash::instance().draw(255);
  EXPECT_GT(at(32, 32).g, 240) << "a white screen";
}

TEST_F(SplashDrawing, UpdateFadesThenReleasesTheImage) {
  redSplash();
  StartupSplash& s = StartupSplash::instance();
  s.fadeEnd = 10;
  s.update(8.5f);  // more than a second before the end: opaque
  EXPECT_GT(at(3, 32).g, 240);
  ASSERT_NE(s.texture, nullptr);

  // A translucent draw blends with what is already in the window, so the opaque frame has to be
  // wiped before the fade is measured.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  s.update(9.5f);  // half a second before: alpha 127 over the black screen
  const glwindow::Pixel band = at(3, 32), image = at(32, 32);
  // Over black, full white at alpha 127 leaves 127, and so does the image's red. The tolerance
  // allows for rounding in the blend.
  EXPECT_NEAR(band.g, 127, 3);
  EXPECT_NEAR(image.r, 127, 3);
  EXPECT_LT(image.g, 5);

  // Reaching fadeEnd itself is enough to release the texture and null the pointer, so TearDown()
  // has nothing left to give back.
  s.update(10);
  EXPECT_EQ(s.texture, nullptr);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  s.update(11);
  EXPECT_LT(at(3, 32).g, 5) << "nothing is drawn once the splash is over";
}

}  // namespace
