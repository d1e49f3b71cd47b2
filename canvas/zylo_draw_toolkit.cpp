// canvas/zylo_draw_toolkit.cpp - ZyloDrawToolkit, drawing with the display colour table, colours faded toward the background and line widths scaled to the canvas.
#include "canvas/zylo_draw_toolkit.h"

#include <algorithm>
#include <iterator>

#include "canvas/color_defs.h"

namespace {

// The table in entry order, read by member so no index walks past the colours;
// null marks the slots the colour block keeps without a colour of its own.
constexpr int32_t ColorValues::*kEntries[] = {
    &ColorValues::cdef_wback,   &ColorValues::cdef_wenv,    &ColorValues::cdef_wshad,   nullptr,
    nullptr,                    &ColorValues::cdef_sback,   &ColorValues::cdef_wmani,   &ColorValues::cdef_wwat,
    &ColorValues::cdef_wfence,  &ColorValues::cdef_wtele,   &ColorValues::cdef_wneuro,  &ColorValues::cdef_wmuscle,
    &ColorValues::cdef_wrecept, &ColorValues::cdef_ssel1,   &ColorValues::cdef_ssel2,   &ColorValues::cdef_nback,
    &ColorValues::cdef_nneu,    &ColorValues::cdef_nlink,   &ColorValues::cdef_nlab,    &ColorValues::cdef_nsel,
    &ColorValues::cdef_wxcreat0, &ColorValues::cdef_wxcreat, &ColorValues::cdef_wxfood0, &ColorValues::cdef_wxfood,
    &ColorValues::cdef_wenergy, &ColorValues::cdef_sjfixed, &ColorValues::cdef_sjhinges, nullptr,
};

}  // namespace

bool ZyloDrawToolkit::resize(int32_t w, int32_t h) {
  CanvasDrawing::resize(w, h);
  // Integer division: a 640 by 480 canvas gives 6. Below 80 pixels it gives 0, which is raised to
  // 1 so that setFadedColor never makes widened lines thinner than normal.
  lineScale = std::min(w, h) / 80;
  if (lineScale <= 0) lineScale = 1;
  return true;
}

int32_t ZyloDrawToolkit::tableColor(int index) const {
  // The range is checked before the entry is read. Slots without a colour, such as 3 and 4, read
  // as 0 just like a missing table.
  if (!colors || index < 0 || index >= int(std::size(kEntries)) || !kEntries[index]) return 0;
  return colors->*kEntries[index];
}

// Affects later fading only. Red is the lowest byte of the packed colour.
void ZyloDrawToolkit::setBackgroundColor(int index) {
  const int32_t c = tableColor(index);
  background[0] = c & 0xFF;
  background[1] = (c >> 8) & 0xFF;
  background[2] = (c >> 16) & 0xFF;
}

void ZyloDrawToolkit::setFadedColor(int r, int g, int b, int fade) {
  CanvasDrawing_Impl* out = drawingImpl();
  if (!out) return;
  if (fade > 0) {
    const int f = std::min(fade, 256);
    // A weighted mean in 256ths: red 200 over a background of 0 with fade 64 gives 200 * 192 / 256
    // = 150. The cap at 256 keeps the first weight from going negative.
    out->setColor((r * (256 - f) + background[0] * f) / 256, (g * (256 - f) + background[1] * f) / 256,
                  (b * (256 - f) + background[2] * f) / 256);
    out->setLineWidth(1.0);
  } else {
    out->setColor(r, g, b);
    // Here fade is zero or negative, so the subtraction adds width: with a scale of 6, fade 0
    // gives 1, -128 gives 3.5 and -256 or less gives 6.
    out->setLineWidth(1.0 - (lineScale - 1) * std::max(fade, -256) / 256.0);
  }
}

void ZyloDrawToolkit::setTableColor(int index, int fade) {
  const int32_t c = tableColor(index);
  setFadedColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, fade);
}

void ZyloDrawToolkit::setSignalColor(int fade, double value) {
  // Squeezes the fade into the paler half: 0 becomes 128 and 192 becomes 224, so connections stay
  // fainter than bodies. Only a fade of about -256 or below gets back to the full colour.
  fade = fade / 2 + 128;
  if (value > 1)
    setFadedColor(255, 0, 255, fade);
  else if (value > 0)
    setFadedColor(int(value * 255), 0, 255, fade);
  else if (value >= -1)
    setFadedColor(0, int(-value * 255), 255, fade);
  else  // also a value that is not a number
    setFadedColor(0, 255, 255, fade);
}

void ZyloDrawToolkit::drawArrow(int x, int y) {
  CanvasDrawing_Impl* out = drawingImpl();
  if (!out) return;
  // A point exactly on the middle counts as right and lower. On a 320 by 240 canvas an arrow at
  // (300, 20) runs its shaft to (380, -40), partly outside the canvas.
  const int sx = x >= width / 2 ? 1 : -1, sy = y >= height / 2 ? 1 : -1;
  const int dx = width / 16, dy = height / 16;
  out->moveTo(x, y + sy * dy);
  out->lineTo(x, y);
  out->lineTo(x + sx * dx, y);
  out->line(x, y, x + sx * width / 4, y + sy * height / 4);
}

// The ends return the inputs exactly and clamp t. In between, t counts in 1024ths: from 0 to 100
// at t = 256 gives 25, rounded toward zero.
void ZyloDrawToolkit::blend1024(int a1, int a2, int a3, int b1, int b2, int b3, int t, int& c1, int& c2, int& c3) {
  if (t >= 1024) {
    c1 = b1, c2 = b2, c3 = b3;
  } else if (t <= 0) {
    c1 = a1, c2 = a2, c3 = a3;
  } else {
    c1 = (b1 * t + a1 * (1024 - t)) / 1024;
    c2 = (b2 * t + a2 * (1024 - t)) / 1024;
    c3 = (b3 * t + a3 * (1024 - t)) / 1024;
  }
}
