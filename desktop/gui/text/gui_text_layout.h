// desktop/gui/text/gui_text_layout.h - GUITextLayout, an owned copy of a text and its lines wrapped for one font and one width.
//
// Lines point into the copy. The line feed that ends a line and the one
// space eaten at a soft break belong to no line, so consecutive lines need
// not touch. The empty text has one empty line; a final line feed adds no
// empty line; a width of 0 or less gives no lines.
#pragma once

#include <cstdint>
#include <vector>

class SGFont;

class GUITextLayout {
 public:
  struct Line {
    const char* start;
    int64_t length;  // bytes
  };

  GUITextLayout() = default;
  GUITextLayout(const GUITextLayout&) = delete;
  GUITextLayout& operator=(const GUITextLayout&) = delete;
  ~GUITextLayout();

  // Bytes of s that fit in width on one line: up to a line feed or the end,
  // broken before the last space once the width is reached, or inside a
  // word after the character that reached it when no space came first.
  static int64_t fitLength(const char* s, SGFont* font, int width);

  // Frees the old copy; a null text leaves the layout empty, any other is copied and wrapped.
  void setText(const char* text, SGFont* font, int width);
  // Rewraps the held text; without a font no lines.
  void layout(SGFont* font, int width);
  // Frees the copy and the lines.
  void clear();
  // Pixels of the widest line (0 without lines).
  int widestLine(SGFont* font) const;

  int32_t width = 0;
  int32_t lineHeight = 0;
  char* text = nullptr;  // owned
  std::vector<Line> lines;
};
