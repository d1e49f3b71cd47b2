// canvas/canvas_drawing.cpp - the owner drawing's size, its unlinking from the back-end and its drawing helpers.
#include "canvas/canvas_drawing.h"

#include "canvas/scanvas_impl.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Built-in neuron icons, in the drawIcon format.
constexpr int32_t kNoClassIcon[] = {12, 1, 4, 25, 25, 75, 25, 75, 75, 25, 75, 25, 25};
// The leading 18 counts the elements after it: one for the polyline count, one for the 7 segments
// and 16 for their 8 points. Both counts must be updated when points are added or removed, as
// drawIcon() finds the end from them.
constexpr int32_t kNoInputsIcon[] = {18, 1, 7, 75, 50, 75, 60, 55, 60, 65, 50, 55, 40, 75, 40, 75, 50, 100, 50};
constexpr int32_t kInputsOnlyIcon[] = {14, 1, 5, 25, 40, 35, 40, 45, 50, 35, 60, 25, 60, 25, 40};
constexpr int32_t kInputsAndOutputIcon[] = {12, 1, 4, 75, 50, 25, 0, 25, 99, 75, 50, 100, 50};

}  // namespace

CanvasDrawing::~CanvasDrawing() {
  if (impl) impl->ownerGone();
}

bool CanvasDrawing::resize(int32_t w, int32_t h) {
  width = std::max<int32_t>(w, 1);
  height = std::max<int32_t>(h, 1);
  return true;
}

SString CanvasDrawing::hint(int, int) { return SString(); }

CanvasDrawing_Impl* CanvasDrawing::drawingImpl() const { return impl ? impl->asCanvasDrawing() : nullptr; }

void CanvasDrawing::setColorPacked(int32_t rgb) {
  // The top byte is ignored, so a colour with an alpha part can be passed too.
  if (CanvasDrawing_Impl* c = drawingImpl()) c->setColor(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255);
}

void CanvasDrawing::setColorPackedAlpha(int32_t rgba) {
  int r, g, b, a;
  unpackColor(rgba, r, g, b, a);
  if (CanvasDrawing_Impl* c = drawingImpl()) c->setColor(r, g, b, a);
}

void CanvasDrawing::unpackColor(int32_t rgba, int& r, int& g, int& b, int& a) {
  // Unsigned, so that shifting down an alpha of 128 or more brings in zeros. 0xFF0000FF gives r =
  // 255 and a = 255, where an arithmetic shift of the signed value would give a = -1.
  const uint32_t u = uint32_t(rgba);
  r = int(u & 255);
  g = int((u >> 8) & 255);
  b = int((u >> 16) & 255);
  a = int(u >> 24);
}

void CanvasDrawing::drawRect(int x, int y, int w, int h) {
  CanvasDrawing_Impl* c = drawingImpl();
  if (!c) return;
  c->line(x, y, x + w - 1, y);
  c->lineTo(x + w - 1, y + h - 1);
  c->lineTo(x, y + h - 1);
  c->lineTo(x, y);
}

void CanvasDrawing::drawTextAligned(int x, int y, int align, const char* text, int len, int maxWidth) {
  CanvasDrawing_Impl* c = drawingImpl();
  if (!c) return;
  int w = c->textWidth(text, len);
  if (maxWidth >= 0 && maxWidth < w) w = maxWidth;
  // For a text 40 pixels wide and x = 100, the left edge is 80 when centred, 60 when right-aligned
  // and 100 otherwise.
  const int left = align == 0 ? x - w / 2 : align == 1 ? x - w : x;
  c->moveTo(left, y);
  c->drawText(text, len, maxWidth);
}

int CanvasDrawing::countFittingChars(int width, const char* text, int len) {
  if (!text) return 0;
  if (len == -1) len = int(strlen(text));
  if (len < 1 || width < 1) return 0;
  CanvasDrawing_Impl* c = drawingImpl();
  int count = 0;
  // Takes off one character's width at a time and stops once nothing is left. With width 10 and
  // characters 4 pixels wide, 6, 2 and -2 remain, so three characters count; with width 8 the
  // second leaves 0 and ends the loop. Without a back-end the width never shrinks and the whole
  // text counts.
  while (count < len && text[count]) {
    const int size = std::min(utf8CharLength(text + count, len - count), len - count);
    width -= c ? c->textWidth(text + count, size) : 0;
    count += size;
    if (width <= 0) break;
  }
  return count;
}

int CanvasDrawing::utf8CharLength(const char* text, int len) {
  const unsigned char lead = (unsigned char)text[0];
  // The lead byte gives the length. A stray continuation byte (0x80 to 0xBF) falls through to 1,
  // and 0xF8 or above is turned away on the next line, as is a character cut off by the end of the
  // text. The result is at least 1, so a loop that steps by it moves on.
  const int size = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (size > len || lead >= 0xF8) return 1;
  for (int i = 1; i < size; i++)
    if (((unsigned char)text[i] & 0xC0) != 0x80) return 1;  // broken: one byte at a time
  return size;
}

void CanvasDrawing::drawIcon(const int32_t* icon, int x, int y, int w, int h) {
  CanvasDrawing_Impl* c = drawingImpl();
  if (!icon || !c || icon[0] < 1) return;
  // One past the last element according to icon[0]; the array must really hold that many, as every
  // later check relies on it.
  const int32_t* end = icon + 1 + icon[0];
  const int32_t* p = icon + 2;
  for (int lines = icon[1]; lines > 0 && p < end; lines--) {
    const int32_t segments = *p++;
    // A polyline of n segments needs 2 * (n + 1) more values, checked before any is read. The
    // 64-bit product keeps a huge count from overflowing and slipping past the check.
    if (segments < 0 || end - p < 2 * (int64_t(segments) + 1)) return;
    for (int32_t i = 0; i <= segments; i++, p += 2) {
      // Percent to pixels, rounded towards zero: 75 percent of a box 50 wide is 37.
      const int px = x + w * p[0] / 100, py = y + h * p[1] / 100;
      if (i == 0)
        c->moveTo(px, py);
      else
        c->lineTo(px, py);
    }
  }
}

const int32_t* CanvasDrawing::drawNeuronIcon(const NeuroClass* cls, int x, int y, int w, int h) {
  const int32_t* icon = kNoClassIcon;
  if (cls) {
    // The order decides: the class's own icon wins, and a class that prefers neither inputs nor
    // output gets the icon without inputs, because inputs are tested first.
    if (cls->getIcon())
      icon = cls->getIcon();
    else if (cls->getPreferredInputs() == 0)
      icon = kNoInputsIcon;
    else if (cls->getPreferredOutput() == 0)
      icon = kInputsOnlyIcon;
    else
      icon = kInputsAndOutputIcon;
  }
  drawIcon(icon, x, y, w, h);
  return icon;
}

int CanvasDrawing::manhattanDistance(const CanvasPoint& a, const CanvasPoint& b) {
  return std::abs(b.x - a.x) + std::abs(b.y - a.y);
}
