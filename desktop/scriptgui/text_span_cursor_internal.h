// desktop/scriptgui/text_span_cursor_internal.h - TextSpanCursor, which cuts consecutive segments of a wrapped text into per-line spans and matches them with another text's.
//
// Positions are byte offsets into the layout's text. A segment's spans lie on
// its lines; the line breaks between them belong to no span. End offsets
// count the segment's bytes in spans only, so two cursors over different
// texts compare proportionally by them.
#pragma once

#include "desktop/gui/text/gui_text_layout.h"
#include <string>
#include <vector>

class SGFont;

struct TextSpan {
  int line = 0;
  int start = 0;   // position in the text
  int length = 0;  // bytes
  int end = 0;     // this and the earlier spans' lengths of the segment
  int startOffset() const { return end - length; }
};

class TextSpanCursor {
 public:
  TextSpanCursor(const GUITextLayout& layout, SGFont* font) : layout(layout), font(font) {}

  // The next length bytes become the segment; its spans replace the old ones.
  void splitNext(int length);
  // Cuts this cursor's spans where the other's spans end, scaled to this total.
  void alignCuts(const TextSpanCursor& other);
  std::string spanText(const TextSpan& span) const;
  // Pixels from the start of the span's line to the span.
  int xOf(const TextSpan& span) const;
  int widthOf(const TextSpan& span) const;

  const GUITextLayout& layout;
  SGFont* font;
  int position = 0;
  int segmentStart = 0;
  int line = 0;
  int segmentLine = 0;
  int total = 0;
  std::vector<TextSpan> spans;

 private:
  int lineStart(int index) const;
};

// Pads fewer with empty spans until both have as many, each placed beside the
// span it best matches in more. Nothing when more has no bytes.
void addMissing(TextSpanCursor& fewer, TextSpanCursor& more);
