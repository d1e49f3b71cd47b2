// canvas/canvas_wrap_label.cpp - CanvasWrapLabel, a multi-line label whose text is broken into display lines that fit its width.
#include "canvas/canvas_wrap_label.h"

#include "canvas/scanvas_impl.h"
#include <algorithm>

namespace {

constexpr int kLookBack = 19;  // characters searched back for a space

// Start of the UTF-8 character before pos (a character start, > 0).
int previousChar(const char* text, int pos) {
  int p = pos - 1;
  while (p > 0 && pos - p < 4 && ((unsigned char)text[p] & 0xC0) == 0x80) p--;
  return CanvasDrawing::utf8CharLength(text + p, pos - p) == pos - p ? p : pos - 1;
}

}  // namespace

// The model is set once the display lines exist: a pointer to a member not
// yet built may not be converted to its base.
CanvasWrapLabel::CanvasWrapLabel() : CanvasMultiLabel(nullptr) { model = &displayLines; }

bool CanvasWrapLabel::resize(int32_t w, int32_t h) {
  CanvasMultiLabel::resize(w, h);
  wrapped = false;
  return true;
}

void CanvasWrapLabel::draw() {
  if (!wrapped)
    rewrap();
  CanvasMultiLabel::draw();
}

void CanvasWrapLabel::refreshBackEnd() {
  if (impl)
    impl->refresh();
}

int CanvasWrapLabel::breakPoint(const char* text, int len) {
  const int k = countFittingChars(width, text, len);
  if (k >= len)
    return k;
  int chars = 0;
  for (int p = 0; p < k && chars <= 20; p += utf8CharLength(text + p, k - p)) chars++;
  if (chars <= 20)
    return k;
  int p = k;
  for (int i = 0; i < kLookBack; i++) {
    p = previousChar(text, p);
    if (text[p] == ' ')
      return p + 1;
  }
  return p;
}

void CanvasWrapLabel::wrapFrom(int first) {
  for (int i = std::max(first, 0); i < displayLines.lineCount(); i++) {
    TextBuffer* line = displayLines.line(i);
    if (breakPoint(line->data, line->used) >= line->used)
      continue;
    int at = i + 1, pos = 0;
    while (pos < line->used) {
      const int rest = line->used - pos;
      const int cut = std::min(std::max(breakPoint(line->data + pos, rest), utf8CharLength(line->data + pos, rest)), rest);
      TextBuffer* piece = new TextBuffer();
      piece->append(line->data + pos, cut);
      displayLines.insertLine(at++, piece);
      pos += cut;
    }
    displayLines.removeLine(i);
    i = at - 2;  // the last piece, now that the split line is gone
  }
}
