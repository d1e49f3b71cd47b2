// desktop/gui/navigation/trapezoid_bar.cpp - the wing's block and its smoothstep curve as one triangle strip.
#include "desktop/gui/navigation/trapezoid_bar.h"

#include <GL/glew.h>

namespace {

constexpr float kSliceFraction = 0.4375f;
constexpr float kSliceSize = 14;
// Keeps the curve's texture inside the picture so that its edges never bleed in.
constexpr float kTexInset = 0.01f, kTexSpan = 0.98f;

}  // namespace

TrapezoidBar::TrapezoidBar() {
  image.setImage("navbar");
  image.mode = GUIImage::NINE_PART;
  image.sliceFraction = kSliceFraction;
  image.sliceSize = kSliceSize;
  polygon.primitive = GL_TRIANGLE_STRIP;
  addChild(&image);
  addChild(&polygon);
}

// The embedded children go before the base would release them.
TrapezoidBar::~TrapezoidBar() { removeAllChildren(); }

void TrapezoidBar::layoutChildren() {
  GUIControl::layoutChildren();
  const float W = getWidth(), H = getHeight(), r = rowHeight;
  const float s = H - r;
  if (mirrored) {
    image.setRect(0, 0, W - s, H);
    polygon.setRect(W - s, 0, s, H);
  } else {
    polygon.setRect(0, 0, s, H);
    image.setRect(s, 0, W - s, H);
  }
  const float Wp = polygon.getWidth(), Hp = polygon.getHeight();
  const float k = image.sliceSize, q = image.sliceFraction;
  constexpr int last = kCurveColumns - 1;
  Vec2f at[kCurveColumns][kCurveRows], tex[kCurveColumns][kCurveRows];
  for (int a = 0; a < kCurveColumns; a++) {
    const float t = float(a) / last;
    const float l = mirrored ? 1 - t : t;
    const float y3 = (3 - 2 * l) * l * l * (Hp - r) + r;
    const float x = float(a) * Wp / last;
    const float u = kTexInset + kTexSpan * t;
    const float ys[kCurveRows] = {0, k, y3 - k, y3}, vs[kCurveRows] = {0, q, 1 - q, 1};
    for (int j = 0; j < kCurveRows; j++) {
      at[a][j] = {x, ys[j]};
      tex[a][j] = {u, vs[j]};
    }
  }
  polygon.clear();
  auto put = [&](int a, int j) { polygon.addVertex(at[a][j], tex[a][j]); };
  // Column strips side by side, joined by degenerate triangles.
  for (int i = 1; i < kCurveColumns; i++) {
    for (int j = 0; j < kCurveRows; j++) {
      put(i - 1, j);
      put(i, j);
    }
    put(i, kCurveRows - 1);
    if (i < last) put(i, 0);
  }
  polygon.invalidate();
}
