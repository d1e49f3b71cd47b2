// desktop/gui/text/gui_text_layout.cpp - fitting text to a width and breaking it into lines.
#include "desktop/gui/text/gui_text_layout.h"

#include "desktop/render/font/sg_font.h"
#include <algorithm>
#include <cstring>

GUITextLayout::~GUITextLayout() { clear(); }

int64_t GUITextLayout::fitLength(const char* s, SGFont* font, int width) {
  if (width <= 0 || !font) return 0;
  const char* p = s;
  const char* lastBreak = nullptr;
  int sum = 0;
  while (*p && *p != '\n') {
    if (*p == ' ') lastBreak = p;
    sum += font->processChar(p, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (sum >= width) return lastBreak && lastBreak > s ? lastBreak - s : p - s;
  }
  return p - s;
}

void GUITextLayout::clear() {
  delete[] text;
  text = nullptr;
  lines.clear();
}

void GUITextLayout::setText(const char* t, SGFont* font, int w) {
  clear();
  if (!t) return;
  const size_t n = std::strlen(t);
  text = new char[n + 1];
  std::memcpy(text, t, n + 1);
  layout(font, w);
}

void GUITextLayout::layout(SGFont* font, int w) {
  lines.clear();
  width = w;
  lineHeight = font ? font->cellHeight : 0;
  if (w <= 0 || !font || !text) return;
  const char* p = text;
  for (;;) {
    const int64_t n = fitLength(p, font, w);
    lines.push_back({p, n});
    p += n;
    if (!*p) return;
    if (*p == '\n') {
      p++;
      if (!*p) return;
    } else if (*p == ' ' && p > text && p[-1] != '\n') {
      p++;  // the space of a soft break
    }
  }
}

int GUITextLayout::widestLine(SGFont* font) const {
  int widest = 0;
  if (!font) return 0;
  for (const Line& l : lines) widest = std::max(widest, font->textWidth(l.start, static_cast<int>(l.length)));
  return widest;
}
