// tests/desktop/scriptgui/text_span_cursor_test.cpp - TextSpanCursor and addMissing: spans per line, proportional cuts and the padding of the shorter side.
#include "desktop/scriptgui/text_span_cursor_internal.h"

#include "tests/desktop/gui/gui_box_font.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Span {
  std::string text;
  // end is the running count of segment bytes up to the end of the span, with line breaks left
  // out; it restarts with each segment.
  int line, end;
  bool operator==(const Span&) const = default;
};
// GoogleTest finds this by argument type and uses it to show spans in failure messages, as text,
// line and end.
void PrintTo(const Span& s, std::ostream* os) { *os << '"' << s.text << "\"@" << s.line << "/" << s.end; }

class SpanCursors : public ::testing::Test {
 protected:
  void SetUp() override { font = guitest::boxGuiFont(); }
  void TearDown() override { font->deleteFont(); }
  // Turns the cursor's spans into values with their text, so that a whole list can be compared in
  // one expectation.
  std::vector<Span> spans(const TextSpanCursor& c) {
    std::vector<Span> out;
    for (const TextSpan& s : c.spans) out.push_back({c.spanText(s), s.line, s.end});
    return out;
  }
  SGFont* font = nullptr;
};

TEST_F(SpanCursors, ASegmentIsCutAtItsLinesAndTheBreaksBelongToNoSpan) {
  GUITextLayout layout;
  layout.setText("abcd\nefgh\nij", font, 1000);
  TextSpanCursor c(layout, font);
  c.splitNext(2);
  EXPECT_EQ(spans(c), (std::vector<Span>{{"ab", 0, 2}}));
  // The six bytes are "cd", the break and "efg". The break uses up a byte of the segment but adds
  // nothing to the ends, so they are 2 and 2 + 3 = 5, and total is 5 too.
  c.splitNext(6);
  EXPECT_EQ(spans(c), (std::vector<Span>{{"cd", 0, 2}, {"efg", 1, 5}}));
  EXPECT_EQ(c.total, 5);
  // The last four bytes are "h", a break and "ij", which gives the ends 1 and 1 + 2 = 3.
  c.splitNext(4);
  EXPECT_EQ(spans(c), (std::vector<Span>{{"h", 1, 1}, {"ij", 2, 3}}));
  // An empty segment still clears the spans of the one before it.
  c.splitNext(0);
  EXPECT_TRUE(c.spans.empty());
}

TEST_F(SpanCursors, CutsAfterALineBreakCountSegmentBytesNotPositions) {
  GUITextLayout from, to;
  from.setText("abcd\nefgh", font, 1000);
  to.setText("abcdef\ngh", font, 1000);
  TextSpanCursor a(from, font), b(to, font);
  // Nine bytes are eight letters and one break. The ends are 4 and 8 in a, 6 and 8 in b.
  a.splitNext(9);
  b.splitNext(9);
  // Only the cut at 6 is new to a, so "efgh", which runs from 4 to 8, is split after its second
  // letter. By text positions the break would shift that cut by one.
  a.alignCuts(b);
  EXPECT_EQ(spans(a), (std::vector<Span>{{"abcd", 0, 4}, {"ef", 1, 6}, {"gh", 1, 8}}));
  // The other direction adds the cut at 4 to b, after which both sides have the ends 4, 6 and 8.
  b.alignCuts(a);
  EXPECT_EQ(spans(b), (std::vector<Span>{{"abcd", 0, 4}, {"ef", 0, 6}, {"gh", 1, 8}}));
}

TEST_F(SpanCursors, AnEmptySideGetsOneEmptySpanPerSpanOfTheOther) {
  GUITextLayout from, to;
  from.setText("ab", font, 1000);
  to.setText("abxy\nz", font, 1000);
  TextSpanCursor a(from, font), b(to, font);
  a.splitNext(2);
  b.splitNext(2);
  // The second segment is empty in a, while in b it is "xy", a break and "z", hence two spans.
  a.splitNext(0);
  b.splitNext(4);
  a.alignCuts(b);
  EXPECT_EQ(spans(a), (std::vector<Span>{{"", 0, 0}, {"", 0, 0}}));
  // The empty span sits after "ab", at the place in the text where the empty segment lies.
  EXPECT_EQ(a.spans[0].start, 2);
}

TEST_F(SpanCursors, AddMissingPutsEmptySpansBesideTheirBestMatch) {
  struct Case {
    const char *fewer, *more;  // whole texts, one segment each
    // What the shorter side holds after padding. An empty span takes the end of the text before
    // it: 0 in front of "xyz", 3 behind it.
    std::vector<Span> padded;
  };
  const Case cases[] = {
      // The one span matches the second of three: one empty span before, one after.
      {"xyz", "a\nxyz\nb", {{"", 0, 0}, {"xyz", 0, 3}, {"", 0, 3}}},
      // It matches the first: both empty spans go at the end.
      {"abcdefgh", "abcdefg\nh", {{"abcdefgh", 0, 8}, {"", 0, 8}}},
  };
  for (const Case& c : cases) {
    GUITextLayout fewerLayout, moreLayout;
    fewerLayout.setText(c.fewer, font, 1000);
    moreLayout.setText(c.more, font, 1000);
    TextSpanCursor fewer(fewerLayout, font), more(moreLayout, font);
    // The length is counted in bytes and takes in the breaks, so one call covers the whole text.
    fewer.splitNext(int(std::string(c.fewer).size()));
    more.splitNext(int(std::string(c.more).size()));
    addMissing(fewer, more);
    EXPECT_EQ(spans(fewer), c.padded) << c.fewer << " / " << c.more;
    // Equal counts let the spans of the two sides be paired by index.
    EXPECT_EQ(fewer.spans.size(), more.spans.size());
  }
}

}  // namespace
