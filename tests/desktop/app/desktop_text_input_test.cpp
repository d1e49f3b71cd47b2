// tests/desktop/app/desktop_text_input_test.cpp - typed keys edit the bound field; the popup lines.
#include "desktop/app/desktop_text_input.h"

#include "desktop/app/typed_key.h"
#include "desktop/gui/text/gui_keyboard_interface.h"
#include "foundation/text/conversions.h"
#include "foundation/text/utf8_decoder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sends key codes through DesktopTextInput into a fake field and compares the text, the cursor and
// the number of finished edits. bind attaches a field or, with null, detaches it; keyPressed edits
// the bound field through its setters and returns whether there was a field to take the key.
// Cursors are byte offsets into UTF-8 text, so an edit has to keep to whole characters.
// guiKeyboard works on the one instance that desktopTextInput() returns, whose binding outlasts a
// call, so the tests that use it end by passing null.
class FakeField : public GUIKeyboardInterface {
 public:
  std::string getText() override { return text; }
  int getMaxLength() override { return 0; }
  bool isMultiLine() override { return multiLine; }
  // Leaves the cursor where it was, so the cursor a test finds is the one the text input set
  // itself.
  void setText(const std::string& t) override { text = t; }
  int getCursor() override { return cursor; }
  void setCursor(int c) override { cursor = c; }
  void finishEditing() override { finished++; }
  std::string getTitle() override { return ""; }
  uint32_t getBackgroundColor() override { return 0; }
  uint32_t getTextColor() override { return 0; }

  std::string text;
  int cursor = 0;
  bool multiLine = false;
  int finished = 0;
};

// One run of keys: the field starts with text and cursor, the keys are pressed in order, and
// expectedFinished counts the calls of finishEditing. The name becomes part of the test's name, so
// it has to be unique and made of characters gtest accepts there.
struct TypingCase {
  const char* name;
  std::string text;
  int cursor;
  bool multiLine;
  std::vector<unsigned char> keys;
  std::string expectedText;
  int expectedCursor;
  int expectedFinished;
};

class DesktopTextInputTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(DesktopTextInputTyping, EditsTheFieldAndTakesEveryKey) {
  const TypingCase& c = GetParam();
  FakeField field;
  field.text = c.text;
  field.cursor = c.cursor;
  field.multiLine = c.multiLine;
  DesktopTextInput input;
  input.bind(&field);
  // A bound field takes the key even when it changes nothing, such as a backspace at the start.
  for (unsigned char key : c.keys) EXPECT_TRUE(input.keyPressed(key)) << int(key);
  EXPECT_EQ(field.text, c.expectedText);
  EXPECT_EQ(field.cursor, c.expectedCursor);
  EXPECT_EQ(field.finished, c.expectedFinished);
}

// Keys 8, 13, 27 and 127 are backspace, enter, escape and delete. With the cursor at 9 in "ab" the
// backspace erases nothing and 'z' is appended, so the cursor ends at 3. A cursor inside a
// character counts as standing before it: at 2 in "a\xC3\xA9" it moves to 1, and the backspace
// takes the 'a'. One literal is split before "b" because b is a hex digit and would join the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopTextInputTyping,
    testing::Values(TypingCase{"TypeAndErase", "", 0, false, {'a', 'b', 8}, "a", 1, 0},
                    TypingCase{"InsertAtCursor", "held", 2, false, {'X', 'Y'}, "heXYld", 4, 0},
                    TypingCase{"BackspaceAtStart", "abc", 0, false, {8}, "abc", 0, 0},
                    TypingCase{"BackspaceInside", "abc", 2, false, {8}, "ac", 1, 0},
                    TypingCase{"CursorBeyondText", "ab", 9, false, {8, 'z'}, "abz", 3, 0},
                    TypingCase{"EnterFinishesSingleLine", "ab", 2, false, {13}, "ab", 2, 1},
                    TypingCase{"EnterIsLineFeedInMultiLine", "ab", 1, true, {13}, "a\nb", 2, 0},
                    TypingCase{"EscapeFinishes", "ab", 1, true, {27}, "ab", 1, 1},
                    TypingCase{"OtherControlKeysDoNothing", "ab", 1, false, {1, 9, 31}, "ab", 1, 0},
                    TypingCase{"ALatin1ByteIsItsCharacter", "", 0, false, {0xE9}, "\xC3\xA9", 2, 0},
                    TypingCase{"BackspaceTakesTheWholeCharacter", "a\xC3\xA9", 3, false, {8}, "a", 1, 0},
                    TypingCase{"TypingInsideACharacterGoesBeforeIt", "\xC3\xA9", 1, false, {'x'}, "x\xC3\xA9", 1, 0},
                    TypingCase{"BackspaceInsideACharacterTakesTheOneBefore", "a\xC3\xA9", 2, false, {8},
                               "\xC3\xA9", 0, 0},
                    TypingCase{"DeleteTakesTheCharacterAfterTheCursor", "abc", 1, false, {127}, "ac", 1, 0},
                    TypingCase{"DeleteAtTheEndDoesNothing", "ab", 2, false, {127, 127}, "ab", 2, 0},
                    TypingCase{"DeleteTakesTheWholeCharacter", "a\xC3\xA9" "b", 1, false, {127}, "ab", 1, 0}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// Whether text is well-formed UTF-8 throughout.
bool validUtf8(const std::string& text) {
  // decodeUtf8 moves p past what it read, which drives the loop to the closing zero. A text that
  // holds the replacement character itself would count as malformed too.
  for (const char* p = text.c_str(); *p;)
    if (decodeUtf8(p) == REPLACEMENT_CHARACTER) return false;
  return true;
}

// Every byte GLUT may hand over above 127 is its Latin-1 character: typed,
// typed between others and erased again, the field holds valid UTF-8 only.
TEST(DesktopTextInput, EveryHighByteIsStoredAsItsCharacterInUtf8) {
  for (int byte = 128; byte < 256; byte++) {
    FakeField field;
    DesktopTextInput input;
    input.bind(&field);
    input.keyPressed('a');
    input.keyPressed(static_cast<unsigned char>(byte));
    input.keyPressed('b');
    // utf32ToUtf8 reads up to a zero, so the single code needs one after it.
    const int codes[] = {byte, 0};
    EXPECT_EQ(field.text, "a" + utf32ToUtf8(codes) + "b") << byte;
    EXPECT_TRUE(validUtf8(field.text)) << byte;
    // Codes 128 to 255 take two bytes in UTF-8, so the cursor stands at 1 + 2 + 1 = 4.
    EXPECT_EQ(field.cursor, 4) << byte;
    input.keyPressed(8);
    // The first backspace took the 'b'; this one must take both bytes of the character, or half of
    // it would stay behind the 'a'.
    input.keyPressed(8);
    EXPECT_EQ(field.text, "a") << byte;
  }
  // 0xE9 is 11 101001 in bits: the upper two go into 0xC0 | 0x03 = 0xC3, the lower six into 0x80 |
  // 0x29 = 0xA9.
  EXPECT_EQ(typedKeyUtf8(0xE9), "\xC3\xA9") << "U+00E9";
  EXPECT_EQ(typedKeyUtf8('e'), "e");
}

// A field that trims what it is given: the next key edits what the field kept.
class TrimmingField : public FakeField {
 public:
  void setText(const std::string& t) override { text = t.substr(0, 2); }
  void setCursor(int c) override { cursor = c > 2 ? 2 : c; }
};

TEST(DesktopTextInput, ReadsBackWhatTheFieldKept) {
  TrimmingField field;
  DesktopTextInput input;
  input.bind(&field);
  // After 'c' the field keeps "ab" with the cursor at 2, so the backspace takes the 'b'. An input
  // that relied on its own copy "abc" would leave "ab".
  for (unsigned char key : std::vector<unsigned char>{'a', 'b', 'c', 8}) input.keyPressed(key);
  EXPECT_EQ(field.text, "a");
  EXPECT_EQ(field.cursor, 1);
}

TEST(DesktopTextInput, WithoutAFieldNoKeyIsTaken) {
  FakeField field;
  DesktopTextInput input;
  EXPECT_FALSE(input.keyPressed('a'));
  input.bind(&field);
  // Binding null lets go of the field, so the keys that follow are refused and leave it untouched.
  input.bind(nullptr);
  for (unsigned char key : std::vector<unsigned char>{'a', 8, 13, 27}) EXPECT_FALSE(input.keyPressed(key));
  EXPECT_EQ(field.text, "");
  EXPECT_EQ(field.finished, 0);
}

TEST(GuiKeyboard, PrintsWhetherThePopupShowsUpdatesOrHides) {
  FakeField field;
  field.text = "hi";
  field.cursor = 2;
  testing::internal::CaptureStdout();
  // The same call prints different lines by what is bound: the first field shows the popup, a
  // field while one is bound updates it, null hides it, and null with nothing bound is reported as
  // unexpected.
  guiKeyboard(&field);
  guiKeyboard(&field);
  guiKeyboard(nullptr);
  guiKeyboard(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[showing keyboard popup...]\n[...updating keyboard popup...]\n[...hiding keyboard popup]\n"
            "[unexpected guiKeyboard(NULL)]\n");
  EXPECT_FALSE(desktopTextInput().keyPressed('x'));
}

TEST(GuiKeyboard, BindsTheProcesssTextInputToTheFieldsText) {
  FakeField field;
  field.text = "hi";
  field.cursor = 2;
  testing::internal::CaptureStdout();
  guiKeyboard(&field);
  EXPECT_TRUE(desktopTextInput().keyPressed('!'));
  // The field is a local and the text input belongs to the process, so it must let go of the field
  // before the test returns.
  guiKeyboard(nullptr);
  // Ends the capture, which was there to keep the popup lines out of the test's output; their text
  // is not checked here.
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(field.text, "hi!");
}

}  // namespace
