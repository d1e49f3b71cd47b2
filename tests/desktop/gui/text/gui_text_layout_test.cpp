// tests/desktop/gui/text/gui_text_layout_test.cpp - breaking text into lines with a font of fixed advances.
#include "desktop/gui/text/gui_text_layout.h"

#include "tests/desktop/gui/gui_box_font.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
  }
  // The font is made anew for every test and belongs to the fixture; the layouts only receive a
  // pointer to it.
  void TearDown() override { font->deleteFont(); }

  // A line is a start pointer and a length into the layout's text, without a terminator of its
  // own, so the length must be passed along. The copies stay usable after the layout is gone.
  static std::vector<std::string> lines(const GUITextLayout& l) {
    std::vector<std::string> out;
    for (const GUITextLayout::Line& line : l.lines) out.emplace_back(line.start, static_cast<size_t>(line.length));
    return out;
  }

  SGFont* font = nullptr;
};

TEST_F(TextLayout, BreaksAtSpacesInsideWordsAndAtLineFeeds) {
  // Every character is 10 pixels wide.
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
    const char* note;
  };
  // A line ends as soon as its advance reaches the width, not when it passes it. In "ab cd" at 50
  // the "d" brings it to exactly 50, so the break goes back to the space. Without a space the
  // character that reaches the width stays: at 25, "abc" is 30 wide.
  const Case cases[] = {
      {"one two six", 60, {"one", "two", "six"}, "a word reaching the width goes to the next line"},
      {"abc def", 40, {"abc", "def"}, "the space whose own advance reaches the width ends the line"},
      {"ab cd", 50, {"ab", "cd"}, "reaching the width exactly already breaks"},
      {"abcdefgh", 25, {"abc", "def", "gh"}, "a long word breaks after the character that reaches the width"},
      {"ab abcdefgh", 35, {"ab", "abcd", "efgh"}, "a long word after a short one starts its own line"},
      {"a\n\nb", 100, {"a", "", "b"}, "two line feeds give an empty middle line"},
      {"ab\n", 100, {"ab"}, "a final line feed adds no empty line"},
      {"a\n  b", 100, {"a", "  b"}, "spaces after a line feed stay"},
      {" ab", 100, {" ab"}, "a space at the start stays"},
      {"ab  cd", 40, {"ab ", "cd"}, "only one space is eaten at a soft break"},
      {"", 100, {""}, "the empty text has one empty line"},
      {"\n", 100, {""}, "a lone line feed is one empty line"},
      {"\xc5\xbc\xc3\xb3\xc5\x82w", 25, {"\xc5\xbc\xc3\xb3\xc5\x82", "w"}, "multi-byte characters stay whole"},
      {"\xf0\x9f\x98\x80\xe2\x80\x8d\nb", 100, {"\xf0\x9f\x98\x80\xe2\x80\x8d", "b"}, "a joiner before a line feed"},
      {"abc", 0, {}, "width 0 gives no lines"},
      {"abc", -5, {}, "a negative width gives no lines"},
  };
  for (const Case& c : cases) {
    GUITextLayout layout;
    layout.setText(c.text, font, c.width);
    EXPECT_EQ(lines(layout), c.lines) << c.note;
    EXPECT_EQ(layout.width, c.width) << c.note;
    EXPECT_EQ(layout.lineHeight, guitest::kBoxLineHeight) << c.note;
  }
}

// The result is a byte count for the first line, without its break. "ab cd" at 45 reaches the
// width with "d" and goes back to the space, giving 2; "abcd" at 15 has no space and keeps "b",
// which reaches it, also giving 2.
TEST_F(TextLayout, FitLengthStopsAtTheLineFeed) {
  const struct {
    const char* text;
    int width;
    int64_t fit;
  } cases[] = {{"ab\ncd", 100, 2}, {"\nab", 100, 0}, {"abc", 0, 0}, {"ab cd", 45, 2}, {"abcd", 15, 2}};
  for (const auto& c : cases) EXPECT_EQ(GUITextLayout::fitLength(c.text, font, c.width), c.fit) << c.text;
}

TEST_F(TextLayout, KeepsItsOwnCopyAndRewrapsIt) {
  std::string source = "ab cd ef";
  GUITextLayout layout;
  layout.setText(source.c_str(), font, 45);
  // Same length as before, so the string can reuse its buffer; a layout that had kept the pointer
  // would now show x's.
  source.assign("xxxxxxxx");
  EXPECT_EQ(lines(layout), (std::vector<std::string>{"ab", "cd", "ef"}));
  // Only the width is new here; the lines are made again from the kept text. All 8 characters take
  // 80 pixels and fit into 200.
  layout.layout(font, 200);
  EXPECT_EQ(lines(layout), (std::vector<std::string>{"ab cd ef"}));
  EXPECT_EQ(layout.widestLine(font), 80);
  // A null text clears both the copy and the lines, unlike the empty text, which has one empty
  // line.
  layout.setText(nullptr, font, 200);
  EXPECT_EQ(layout.text, nullptr);
  EXPECT_TRUE(layout.lines.empty());
}

}  // namespace
