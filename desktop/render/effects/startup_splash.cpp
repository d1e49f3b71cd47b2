// desktop/render/effects/startup_splash.cpp - drawing and fading the start-up splash through the GLC target.
#include "desktop/render/effects/startup_splash.h"

#include "desktop/render/gl/gl_colors.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/render/texture/c_texture.h"
#include "foundation/platform/clock.h"

namespace {

// Draws a centred picture over a white screen, then fades both out so that whatever was drawn
// beneath shows through. start fixes the end time, and update turns the distance to that time into
// an alpha, passes it to draw and drops the image once the time is reached. The first draw fetches
// the texture and takes a reference, which update gives back. The code sets its own projection,
// viewport and client state, so it relies only on a current surface for the size.
constexpr const char* SPLASH_TEXTURE = "VN-splash";
constexpr uint32_t WHITE_CLEAR = 0x00FFFFFF;
constexpr double SCREEN_SHARE = 0.8;

}  // namespace

StartupSplash& StartupSplash::instance() {
  static StartupSplash splash;
  return splash;
}

// The products compare the aspect ratios without division, in 64 bits so that large sizes cannot
// overflow. For a 1000 x 500 image on 1920 x 1080, 1080000 > 960000 makes the width the limit:
// 1920 x 960 shrinks to 1536 x 768, giving (192, 156, 1728, 924).
StartupSplash::Rect StartupSplash::imageRect(int tw, int th, int W, int H) {
  float fw, fh;
  if (static_cast<long long>(tw) * H > static_cast<long long>(th) * W) {
    fw = static_cast<float>(W);
    fh = static_cast<float>(th) * static_cast<float>(W) / static_cast<float>(tw);
  } else {
    fw = static_cast<float>(tw) * static_cast<float>(H) / static_cast<float>(th);
    fh = static_cast<float>(H);
  }
  const float hw = 0.5f * static_cast<float>(fw * SCREEN_SHARE), hh = 0.5f * static_cast<float>(fh * SCREEN_SHARE);
  const float cx = static_cast<float>(W / 2), cy = static_cast<float>(H / 2);
  return {static_cast<int>(cx - hw), static_cast<int>(cy - hh), static_cast<int>(cx + hw), static_cast<int>(cy + hh)};
}

int StartupSplash::fadeAlpha(float d) {
  if (d < 0) return 255;
  // A smooth step, flat at both ends. At d = 0.5 it is 0.5, so the alpha is 127.
  const float smooth = d * d * (3 - 2 * d);
  return static_cast<int>((1.0 - static_cast<double>(smooth)) * 255.0);
}

void StartupSplash::draw(int alpha) {
  if (!texture) {
    // While the cache gives null, every draw asks again.
    texture = CTexture::get(SPLASH_TEXTURE, true, 0, false);
    if (texture) texture->incref();
  }
  const RenderSurface* surface = RenderSurface::current();
  const int W = surface ? surface->width : 0, H = surface ? surface->height : 0;
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  // Top and bottom are swapped so that y runs downwards, matching the corners from imageRect.
  gl.ortho(0, W, H, 0, 0, 100000);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  glViewport(0, 0, W, H);
  if (alpha == 255) {
    clearColorARGB(WHITE_CLEAR);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // A texture whose file did not load has no GL name.
  if (!texture || !texture->loaded || texture->glName == 0 || W <= 0 || H <= 0) return;
  gl.disable(GL_LIGHTING);
  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_CULL_FACE);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.disableClientState(GL_NORMAL_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.useProgram(nullptr);
  gl.enable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const Rect r = imageRect(texture->width, texture->height, W, H);
  const float x0 = static_cast<float>(r.x0), x1 = static_cast<float>(r.x1);
  const float y0 = static_cast<float>(r.y0), y1 = static_cast<float>(r.y1);
  const float w = static_cast<float>(W), h = static_cast<float>(H);
  const GLubyte a = static_cast<GLubyte>(alpha);
  // Below 255 nothing was cleared, so the white border has to be blended as well. The four bands
  // surround the image without overlapping it or each other, since a doubly blended strip would
  // look brighter.
  if (alpha < 255) {
    gl.color4ub(255, 255, 255, a);
    // The extra vertices at x0 and x1 meet the corners of the image and the side bands, which
    // avoids cracks along the shared edges.
    const float top[16] = {0, 0, 0, y0, x0, 0, x0, y0, x1, 0, x1, y0, w, 0, w, y0};
    const float bottom[16] = {0, y1, 0, h, x0, y1, x0, h, x1, y1, x1, h, w, y1, w, h};
    const float left[8] = {0, y0, 0, y1, x0, y0, x0, y1};
    const float right[8] = {x1, y0, x1, y1, w, y0, w, y1};
    const struct {
      const float* v;
      int n;
    } bands[] = {{top, 8}, {bottom, 8}, {left, 4}, {right, 4}};
    for (const auto& b : bands) {
      gl.vertexPointer(2, GL_FLOAT, 0, b.v);
      gl.drawArrays(GL_TRIANGLE_STRIP, 0, b.n);
    }
  }
  gl.enable(GL_TEXTURE_2D);
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.color4ub(255, 255, 255, a);
  gl.bindTexture(GL_TEXTURE_2D, texture->getTextureId());
  const float quad[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  const float coords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  gl.vertexPointer(2, GL_FLOAT, 0, quad);
  gl.texCoordPointer(2, GL_FLOAT, 0, coords);
  gl.drawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void StartupSplash::start() {
  fadeEnd = static_cast<float>(static_cast<double>(getTimeSinceStart()) + HOLD_SECONDS + FADE_SECONDS);
}

void StartupSplash::update(float now) {
  const float d = now - fadeEnd;
  if (d < 0) {
    // Adding 1 maps the last second before fadeEnd to 0..1. With fadeEnd = 13, time 11.5 gives
    // -0.5 (opaque) and 12.5 gives 0.5.
    draw(fadeAlpha(d + 1));
    return;
  }
  if (texture) texture->decref();
  // Cleared so that later updates do not release the reference twice, and so that showing turns
  // false.
  texture = nullptr;
}
