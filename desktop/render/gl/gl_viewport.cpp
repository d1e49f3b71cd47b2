// desktop/render/gl/gl_viewport.cpp - mapping surface rectangles to GL window rectangles.
#include "desktop/render/gl/gl_viewport.h"

#include "desktop/render/gl/render_surface.h"
#include "foundation/log/log.h"
#include <GL/glew.h>

namespace {

// Keeps GL's viewport and scissor in step with the current surface's orientation. Both setters
// convert through toWindow and hand GL whole pixels. The viewport is also stored on the surface in
// its own coordinates, which is what lets reapplyViewport convert it afresh later; the scissor is
// not stored.
struct WindowRect {
  int x, y, w, h;
};

// The rectangle in GL's window coordinates, false for an unknown orientation.
bool toWindow(const RenderSurface& s, float x, float y, float w, float h, WindowRect& out) {
  const float W = float(s.width), H = float(s.height);
  switch (s.orientation) {
    // On an 800 × 600 surface a 100 × 50 rectangle at (10, 20) gets y = 600 - 50 - 20 = 530. The
    // casts cut fractions toward zero.
    case 0: out = {int(x), int(H - h - y), int(w), int(h)}; return true;
    case 1: out = {int(y), int(x), int(h), int(w)}; return true;
    case 2: out = {int(W - w - x), int(y), int(w), int(h)}; return true;
    // The same rectangle lands at (730, 490) with sides 50 × 100.
    case 3: out = {int(W - h - y), int(H - w - x), int(h), int(w)}; return true;
    default: return false;
  }
}

// GL cuts a larger viewport to its maximum and says nothing; we say it, once.
void reportOversizeOnce(const WindowRect& r) {
  static bool reported = false;
  if (reported) return;
  GLint most[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
  // If the query left zeros there is no limit to compare with, and the flag stays clear so a later
  // call asks again.
  if (most[0] <= 0 || most[1] <= 0 || (r.w <= most[0] && r.h <= most[1])) return;
  reported = true;
  logPrintf("GLViewport", "setViewport", LOG_WARN,
            "viewport %dx%d is larger than the GL's maximum %dx%d: drawing is cut to that", r.w, r.h, most[0],
            most[1]);
}

}  // namespace

Rectf setViewport(float x, float y, float w, float h) {
  RenderSurface* s = RenderSurface::current();
  if (!s) return {};
  Rectf previous{s->viewportX, s->viewportY, s->viewportW, s->viewportH};
  // Stored before the conversion, so an unknown orientation still keeps the new rectangle while GL
  // and the surface's viewport size stay as they were.
  s->viewportX = x;
  s->viewportY = y;
  s->viewportW = w;
  s->viewportH = h;
  WindowRect r{};
  if (!toWindow(*s, x, y, w, h, r)) return previous;
  reportOversizeOnce(r);
  glViewport(r.x, r.y, r.w, r.h);
  s->viewportWidth = r.w;
  s->viewportHeight = r.h;
  return previous;
}

void reapplyViewport() {
  if (RenderSurface* s = RenderSurface::current()) setViewport(s->viewportX, s->viewportY, s->viewportW, s->viewportH);
}

void setScissor(const Rectf& rect) {
  RenderSurface* s = RenderSurface::current();
  WindowRect r{};
  if (s && toWindow(*s, rect.x, rect.y, rect.width, rect.height, r)) glScissor(r.x, r.y, r.w, r.h);
}
