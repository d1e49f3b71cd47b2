// fuzz/desktop/text_layout_fuzz.cpp - any text wrapped at any width: the lines lie in order inside the text, hold no line feed outside an escape and skip only line feeds and single spaces.
#include "desktop/gui/gui_text_layout.h"
#include "desktop/render/sg_font.h"
#include "fuzz/fuzz_support.h"
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Draws nothing: only the advances matter here.
class BlankCanvas : public SGFDrawingCanvas {
 public:
  BlankCanvas(int w, int h) : raster(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
  void drawGlyph(int, int, int32_t, const char*, bool) override {}
  void setFont(SGFDrawingFont*) override {}
  uint8_t* pixels() override { return raster.data(); }
  void finish() override {}
  bool hasOwnOutline() const override { return false; }
  bool isColourReady() const override { return false; }
  bool mustCopyPixels() const override { return false; }
  std::vector<uint8_t> raster;
};

// Advances of 0 to 12 pixels by code point, so some characters have no width at all.
class SteppedFont : public SGFDrawingFont {
 public:
  SteppedFont() {
    ascent = 8;
    descent = 2;
    height = 10;
  }
  SGFGlyphMetrics glyphMetrics(int32_t code, const char*) override {
    const int a = code >= 0 ? code % 13 : 7;
    return {a, 0, a};
  }
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new BlankCanvas(w, h); }
};

SGFont* steppedFont() {
  static SGFont* font = SGFont::createFont(new SteppedFont, 10, 32, 126, 0, 1, false, "");
  return font;
}

// A line feed outside an escape, which runs from byte 27 to the next ';' (an unclosed one is the byte alone).
bool hasBareLineFeed(const char* p, const char* end) {
  while (p < end) {
    if (*p == '\n') return true;
    if (*p == 27) {
      const char* close = std::strchr(p + 1, ';');
      if (close) p = close;
    }
    p++;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  if (size < 1) return 0;
  const int width = static_cast<int8_t>(data[0]) * 4;
  const SString text = fuzzText(data + 1, size - 1, 4096);
  GUITextLayout layout;
  layout.setText(text.c_str(), steppedFont(), width);
  const char* begin = layout.text;
  const char* end = begin + std::strlen(begin);
  if (width <= 0) {
    if (!layout.lines.empty()) std::abort();
    return 0;
  }
  if (layout.lines.empty() || layout.lines[0].start != begin) std::abort();
  const char* after = begin;  // where the previous line ended
  for (size_t i = 0; i < layout.lines.size(); i++) {
    const GUITextLayout::Line& line = layout.lines[i];
    if (line.length < 0 || line.start < after || line.start + line.length > end) std::abort();
    if (hasBareLineFeed(line.start, line.start + line.length)) std::abort();
    // Between two lines: nothing, or one line feed, or one space.
    const ptrdiff_t gap = line.start - after;
    if (i > 0 && (gap > 1 || (gap == 1 && *after != '\n' && *after != ' '))) std::abort();
    if (i > 0 && gap == 0 && line.length == 0) std::abort();  // no progress
    after = line.start + line.length;
  }
  // The text ends with the last line, or one line feed after it.
  if (!(after == end || (after + 1 == end && *after == '\n'))) std::abort();
  return 0;
}
