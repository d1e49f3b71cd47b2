// desktop/scriptgui/text_span_cursor.cpp - TextSpanCursor: segments into spans, proportional cuts and the padding of the shorter side.
#include "desktop/scriptgui/text_span_cursor_internal.h"

#include "desktop/render/font/sg_font.h"
#include <algorithm>

// Cuts consecutive segments of a wrapped text into one span per line and fits them to the spans of
// a second text. splitNext takes the next bytes and sets spans and total; alignCuts then adds cuts
// in proportion to the other cursor's, and addMissing pads the shorter list so that spans can be
// paired by index. Both matching steps rely on the totals, so both cursors must be split first.
// Line starts are pointers into the layout's text, turned into offsets by subtraction.
int TextSpanCursor::lineStart(int index) const {
  return static_cast<int>(layout.lines[size_t(index)].start - layout.text);
}

void TextSpanCursor::splitNext(int length) {
  spans.clear();
  segmentStart = position;
  segmentLine = line;
  total = 0;
  const int end = position + length;
  const int from = position;
  position = end;
  const int lineCount = static_cast<int>(layout.lines.size());
  // line carries over between calls: a segment that ends inside a row leaves it there, and the
  // next one goes on in the same row.
  for (; line < lineCount; line++) {
    const int r = lineStart(line);
    if (r >= end) break;  // used up: only line breaks were left
    const int rowEnd = r + static_cast<int>(layout.lines[size_t(line)].length);
    // Clips the row to the segment. With rows at 0..3 and 4..6, a first segment of 5 bytes gives
    // spans of 3 and 1 and a total of 4; the break at 3 isn't counted.
    const int a = std::max(from, r), b = std::min(rowEnd, end);
    if (b > a) {
      total += b - a;
      spans.push_back({line, a, b - a, total});
    }
    if (end < rowEnd) break;
  }
}

void TextSpanCursor::alignCuts(const TextSpanCursor& other) {
  if (other.total == 0 || other.spans.empty()) return;
  if (spans.empty()) {
    // An empty segment gets one empty span per span of the other. segmentLine may be one past the
    // last line, hence the limit.
    const int lastLine = std::max(0, static_cast<int>(layout.lines.size()) - 1);
    spans.assign(other.spans.size(), TextSpan{std::min(segmentLine, lastLine), segmentStart, 0, 0});
    return;
  }
  for (const TextSpan& cut : other.spans) {
    // The product is widened to 64 bits, and the division rounds down: end 3 of 4, scaled to a
    // total of 10, cuts at 7.
    const int b = static_cast<int>(int64_t(cut.end) * total / other.total);
    size_t k = 0;
    while (k + 1 < spans.size() && spans[k].end < b) k++;
    TextSpan& span = spans[k];
    // No cut where one exists already, or where it would leave an empty piece or a last piece of
    // one byte.
    if (span.end == b || span.end == b + 1 || b <= span.startOffset()) continue;
    // Lengths in segment offsets: the line breaks before the span are in no span.
    const int first = b - span.startOffset();
    // Built before span is shortened, as it needs the old length. Cutting a span with start 4,
    // length 6 and end 10 at offset 7 leaves 3 bytes at 4 and 3 at 7.
    const TextSpan second{span.line, span.start + first, span.length - first, span.end};
    span.length = first;
    span.end = second.startOffset();
    spans.insert(spans.begin() + std::ptrdiff_t(k + 1), second);
  }
}

std::string TextSpanCursor::spanText(const TextSpan& span) const {
  return std::string(layout.text + span.start, size_t(span.length));
}

int TextSpanCursor::xOf(const TextSpan& span) const {
  if (!font || span.line >= static_cast<int>(layout.lines.size())) return 0;
  const int from = lineStart(span.line);
  return span.start > from ? font->textWidth(layout.text + from, span.start - from) : 0;
}

int TextSpanCursor::widthOf(const TextSpan& span) const {
  return font && span.length > 0 ? font->textWidth(layout.text + span.start, span.length) : 0;
}

void addMissing(TextSpanCursor& fewer, TextSpanCursor& more) {
  if (more.total == 0 || fewer.spans.empty()) return;
  std::vector<int> assigned(fewer.spans.size(), -1);
  std::vector<bool> taken(fewer.spans.size(), false);
  for (;;) {
    int pick = -1;
    for (size_t i = 0; i < fewer.spans.size(); i++)
      if (!taken[i] && fewer.spans[i].length > 0 && (pick < 0 || fewer.spans[i].length > fewer.spans[size_t(pick)].length))
        pick = static_cast<int>(i);
    if (pick < 0) break;
    // A span that overlaps nothing stays unassigned, but is not taken again.
    taken[size_t(pick)] = true;
    const TextSpan& s = fewer.spans[size_t(pick)];
    const float from = float(s.startOffset()), to = float(s.end);
    float best = 0;
    for (size_t j = 0; j < more.spans.size(); j++) {
      const TextSpan& m = more.spans[j];
      // Scales the span to fewer's total: 5..10 of 20 becomes 2.5..5 of 10.
      const float lo = float(fewer.total) * float(m.startOffset()) / float(more.total);
      const float hi = float(fewer.total) * float(m.end) / float(more.total);
      const float overlap = std::min(hi, to) - std::max(lo, from);
      // Strictly greater, so a tie goes to the earlier span and merely touching is no match.
      if (overlap > best) {
        best = overlap;
        assigned[size_t(pick)] = static_cast<int>(j);
      }
    }
  }
  for (size_t j = 0; j < fewer.spans.size() && fewer.spans.size() < more.spans.size(); j++) {
    // A match further on than j means that an empty span belongs in front. The shifted span is
    // tested again at its new index.
    if (assigned[j] <= static_cast<int>(j)) continue;
    TextSpan empty;
    if (j == 0) {
      empty = {fewer.spans[0].line, fewer.spans[0].start, 0, 0};
    } else {
      const TextSpan& previous = fewer.spans[j - 1];
      empty = {previous.line, previous.start + previous.length, 0, previous.end};
    }
    fewer.spans.insert(fewer.spans.begin() + std::ptrdiff_t(j), empty);
    // Keeps assigned parallel to the spans.
    assigned.insert(assigned.begin() + std::ptrdiff_t(j), static_cast<int>(j));
  }
  while (fewer.spans.size() < more.spans.size()) {
    const TextSpan& last = fewer.spans.back();
    fewer.spans.push_back({last.line, last.start + last.length, 0, last.end});
  }
}
