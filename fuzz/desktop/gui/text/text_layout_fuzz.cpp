// fuzz/desktop/gui/text/text_layout_fuzz.cpp - any text wrapped at any width: the lines lie in order inside the text, hold no line feed outside an escape and skip only line feeds and single spaces.
#include "desktop/gui/text/gui_text_layout.h"
#include "fuzz/desktop/gui/stepped_font.h"
#include "fuzz/fuzz_support.h"
#include <cstdlib>
#include <cstring>

namespace {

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
  // The layout reads a C string: the text ends at the first zero byte.
  const SString text = fuzzCText(data + 1, size - 1, 4096);
  GUITextLayout layout;
  layout.setText(text.c_str(), fuzzfont::steppedFont(), width);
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
