// tests/desktop/gui/text/gui_text_field_test.cpp - the text field's length limit, UTF-8 editing keys, touches, focus reports, keyboard interface and blinking caret under Mesa.
#include "desktop/gui/text/gui_text_field.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/render/font/utf8_text.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;
using guitest::Recorder;

const std::string EURO = "\xE2\x82\xAC";                 // one character of 3 bytes
const std::string THUMB = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // a thumb and its skin tone: one character of 8 bytes

// GUIFunctionCallback takes a plain function, which cannot capture the fixture, so the reports
// reach it through this pointer. It is valid only between SetUp and TearDown, and onCallback
// dereferences it without a check.
std::vector<GUICallbackArg>* heard = nullptr;
void onCallback(const GUICallbackArg& arg, void*) { heard->push_back(arg); }

// Same arrangement for the keyboard service: every request is appended in order, whatever pointer
// it carries.
std::vector<GUIKeyboardInterface*>* keyboardCalls = nullptr;
void recordKeyboard(GUIKeyboardInterface* k) { keyboardCalls->push_back(k); }

// A 100 × 20 field at (50, 40) of the 200 × 100 root in the box font (10 pixels a character),
// reporting at once; keyboard requests are recorded.
class TextField : public GUIFixture {
 protected:
  // The base runs first because root must exist before the field can be added to it.
  void SetUp() override {
    GUIFixture::SetUp();
    heard = &calls;
    keyboardCalls = &keyboards;
    // Installed before any test can move the focus, so the first keyboard request already lands in
    // the recorder.
    guiServices().keyboard = recordKeyboard;
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    field = new GUITextField;
    field->font = font;
    field->setRect(50, 40, 100, 20);
    field->tag = 9;
    field->immediateCallbacks = true;
    field->focusCallback = GUIFunctionCallback::make(onCallback);
    field->changeCallback = GUIFunctionCallback::make(onCallback);
    root->addChild(field);
    // Once root holds the field, the creating reference is dropped. The raw pointer in the fixture
    // then stays good only as long as root keeps the field.
    field->decref();
  }
  void TearDown() override {
    // The base tears down before the font is deleted, because the field was given this font and
    // must not outlive it.
    GUIFixture::TearDown();
    font->deleteFont();
    heard = nullptr;
    keyboardCalls = nullptr;
  }
  void tap(float x, float y) {
    begin(1, x, y);
    end(1, x, y);
  }

  SGFont* font = nullptr;
  GUITextField* field = nullptr;
  // Focus and change reports share this list. A lost focus and a text change both carry just the
  // tag, 9, in value1, so a test tells them apart by what it did before, not by the value.
  std::vector<GUICallbackArg> calls;
  std::vector<GUIKeyboardInterface*> keyboards;
};

TEST_F(TextField, StartsWithTheBackgroundAndTheCaretAsItsHiddenChildren) {
  ASSERT_EQ(field->getChildren().size(), 2u);
  EXPECT_EQ(field->getChildren()[0], &field->background);
  EXPECT_EQ(field->getChildren()[1], &field->caret);
  EXPECT_FALSE(field->background.visible);
  EXPECT_FALSE(field->caret.visible);
  EXPECT_EQ(field->caret.color, 0xFF00FF00u);
  EXPECT_FLOAT_EQ(field->caret.getWidth(), 2);
  EXPECT_TRUE(field->canFocus());
  EXPECT_EQ(field->getKeyboardInterface(), &field->gki);
  // The background gets its size during layout, so the layout has to run before the size is read.
  field->layoutIfNeeded();
  EXPECT_FLOAT_EQ(field->background.getWidth(), 100) << "the background fills the field";
  EXPECT_FLOAT_EQ(field->background.getHeight(), 20);
  field->editable = false;
  EXPECT_FALSE(field->canFocus());
}

// The limit counts bytes, not characters, and 0 means no limit. With a limit of 4, two euro signs
// need 3 + 3 = 6 bytes; the cut falls back to byte 3 and one sign stays.
TEST_F(TextField, ALengthLimitCutsTheTextOnACharacterBoundary) {
  struct Case {
    int maxLength;
    std::string set, kept;
  };
  const Case cases[] = {
      {4, EURO + EURO, EURO},         // the second character would end at byte 6
      {4, "abcdef", "abcd"},
      {4, "ab" + EURO, "ab"},          // byte 4 falls inside the euro sign
      {4, "abc", "abc"},
      {0, EURO + EURO + "xyz", EURO + EURO + "xyz"},
  };
  for (const Case& c : cases) {
    // Emptied first because setText ignores a text equal to the current one. The limit is then set
    // before the text, since the cutting happens inside setText.
    field->setText("");
    field->maxLength = c.maxLength;
    field->setText(c.set);
    EXPECT_EQ(field->text, c.kept) << c.set << " limited to " << c.maxLength;
  }
}

TEST_F(TextField, SetTextKeepsTheCaretInsideOnACharacterStartAndIgnoresTheSameText) {
  // 2 + 3 + 2 = 7 bytes, so a caret of 7 stands at the very end. The next text has 5 bytes and
  // pulls the caret back to 5.
  field->setText("ab" + EURO + "cd");
  field->cursor = 7;
  field->setText("ab" + EURO);
  EXPECT_EQ(field->cursor, 5) << "limited to the new length";
  // The euro sign now covers bytes 4 to 6, so the old caret of 5 would split it and moves to 4.
  field->setText("abcd" + EURO);
  EXPECT_EQ(field->cursor, 4) << "moved back onto the start of the character it fell in";
  field->takeFocus();
  // Taking the focus has itself asked for the keyboard. That request and both dirty flags are
  // cleared so that what follows can come only from setText.
  keyboards.clear();
  field->dirty = false;
  root->dirty = false;
  field->setText("abcd" + EURO);
  EXPECT_FALSE(field->dirty) << "the same text changes nothing";
  EXPECT_TRUE(keyboards.empty());
  field->setText("x");
  EXPECT_TRUE(field->dirty);
  EXPECT_EQ(keyboards, (std::vector<GUIKeyboardInterface*>{&field->gki})) << "the keyboard is refreshed";
  // The high half of value1 is 1 for a gained focus. The three changes of text before it and the
  // one after it added nothing to the list.
  EXPECT_TRUE(calls.size() == 1 && calls[0].value1 >> 32 == 1) << "only the focus report, setText runs no callback";
}

TEST_F(TextField, TheCursorCountsCharactersOutsideAndBytesInside) {
  // 1 + 3 + 8 + 1 = 13 bytes, with characters starting at bytes 0, 1, 4 and 12. The thumb and its
  // skin tone are two code points but count as one step.
  field->setText("a" + EURO + THUMB + "b");
  struct Case {
    int set, bytes, characters;
  };
  // The columns are the character index given, the byte offset stored and the index read back.
  // Indexes outside the text are clamped: 99 gives byte 13, character 4, and -3 gives 0.
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 4, 2}, {3, 12, 3}, {4, 13, 4}, {99, 13, 4}, {-3, 0, 0}};
  for (const Case& c : cases) {
    field->setCursor(c.set);
    EXPECT_EQ(field->cursor, c.bytes) << c.set;
    EXPECT_EQ(field->getCursor(), c.characters) << c.set;
  }
  struct ByteCase {
    int set, stored;
  };
  // A byte inside a character moves back to its start: 2 lies in the euro sign and becomes 1, 9
  // lies in the skin tone and still becomes 4, the start of the thumb.
  const ByteCase byteCases[] = {{2, 1}, {4, 4}, {9, 4}, {12, 12}, {50, 13}, {-1, 0}};
  for (const ByteCase& c : byteCases) {
    field->setCursorBytes(c.set);
    EXPECT_EQ(field->cursor, c.stored) << "byte " << c.set;
  }
}

TEST_F(TextField, ArrowsAndBackspaceStepOverWholeCharacters) {
  field->setText("a" + EURO + THUMB);
  field->setCursorBytes(12);
  struct Step {
    int key;
    std::string text;
    int cursor;
  };
  // The steps build on each other, each starting from the text and caret the one before left, so
  // their order matters. From byte 12 the first Left jumps 8 bytes to 4, the second 3 bytes to 1.
  const Step steps[] = {
      {kGuiKeyLeft, "a" + EURO + THUMB, 4},  {kGuiKeyLeft, "a" + EURO + THUMB, 1},
      {kGuiKeyRight, "a" + EURO + THUMB, 4}, {kGuiKeyRight, "a" + EURO + THUMB, 12},
      {kGuiKeyBackspace, "a" + EURO, 4},     {kGuiKeyBackspace, "a", 1},
      {kGuiKeyBackspace, "", 0},             {kGuiKeyBackspace, "", 0},
  };
  for (const Step& s : steps) {
    // The key counts as used even when nothing is left to delete, as in the last step, where the
    // text is already empty.
    EXPECT_TRUE(field->key(s.key, 0)) << s.key;
    EXPECT_EQ(field->text, s.text) << s.key;
    EXPECT_EQ(field->cursor, s.cursor) << s.key;
  }
}

TEST_F(TextField, PrintableKeysInsertOneByteAtTheCaretWithOrWithoutShift) {
  field->setText("ac");
  // The caret stands between "a" and "c", so the four keys go in there and each moves it one byte:
  // 1 + 4 = 5.
  field->setCursor(1);
  EXPECT_TRUE(field->key('b', 0));
  EXPECT_TRUE(field->key('B', 1));
  EXPECT_TRUE(field->key(' ', 0));
  EXPECT_TRUE(field->key('~', 0));
  EXPECT_EQ(field->text, "abB ~c");
  EXPECT_EQ(field->cursor, 5);
  struct Case {
    int code, modifiers;
    const char* note;
  };
  // A false result tells the caller that the field did not use the key. The text is compared as
  // well, so a key that is refused but still edits would be noticed.
  const Case unused[] = {
      {127, 0, "the Delete key is no character"}, {'x', 2, "Ctrl"}, {'x', 4, "Alt"},
      {31, 0, "a control byte"}, {kGuiKeyBackspace, 1, "Shift with Backspace"}, {0xC3, 2, "Ctrl with a UTF-8 byte"},
      {256, 0, "past a byte"},
  };
  for (const Case& c : unused) {
    EXPECT_FALSE(field->key(c.code, c.modifiers)) << c.note;
    EXPECT_EQ(field->text, "abB ~c") << c.note;
  }
  EXPECT_TRUE(calls.empty()) << "typing runs no callback";
}

// A character arrives as one key call per byte. The field holds the bytes back until they form a
// valid character: E2 and 82 leave the text alone, and AC then inserts all three at once.
TEST_F(TextField, TypedUtf8BytesInsertWholeCharactersOnly) {
  const struct {
    std::vector<int> bytes;
    std::string text;
    const char* note;
  } cases[] = {
      {{0xC3, 0xA9}, "a\xC3\xA9" "b", "e acute"},
      {{0xE2, 0x82, 0xAC}, "a" + EURO + "b", "euro sign"},
      {{0xF0, 0x9F, 0x98, 0x80}, "a\xF0\x9F\x98\x80" "b", "emoji of four bytes"},
      {{0xC3, 'x'}, "axb", "a lead without its continuation is dropped"},
      {{0xC3, 0xC3, 0xA9}, "a\xC3\xA9" "b", "a new lead starts the character again"},
      {{0xA9}, "ab", "a stray continuation"},
      {{0xC0, 0xAF}, "ab", "overlong"},
      {{0xED, 0xA0, 0x80}, "ab", "surrogate"},
      {{0xF4, 0x90, 0x80, 0x80}, "ab", "above U+10FFFF"},
      {{0xF8, 0x88, 0x80, 0x80, 0x80}, "ab", "five-byte lead"},
      {{0xFF}, "ab", "byte FF"},
  };
  // Each case takes the focus, starts from "ab" with the caret in the middle and gives the focus
  // up again, so it runs in a focus period of its own.
  for (const auto& c : cases) {
    root->setFocus(field);
    field->setText("ab");
    field->setCursor(1);
    // Every byte is reported as used, also those that end up dropped, so a malformed sequence is
    // swallowed and not passed on as unused keys.
    for (int b : c.bytes) EXPECT_TRUE(field->key(b, 0)) << c.note;
    EXPECT_EQ(field->text, c.text) << c.note;
    // The caret is after "a" when nothing went in, and one character further when something did,
    // however many bytes that character has.
    EXPECT_EQ(field->getCursor(), c.text == "ab" ? 1 : 2) << c.note;
    root->setFocus(nullptr);
  }
  // "ab" fills 2 of 3 bytes and the e acute needs 2 more. Since 4 is past the limit the whole
  // character is refused, not its second byte alone.
  field->maxLength = 3;
  field->setText("ab");
  field->key(0xC3, 0);
  field->key(0xA9, 0);
  EXPECT_EQ(field->text, "ab") << "a character that would pass the limit is not cut in";
}

TEST_F(TextField, HomeAndEndPutTheCaretAtTheEnds) {
  field->setText("a" + EURO + "b");
  field->setCursor(1);
  EXPECT_TRUE(field->key(kGuiKeyEnd, 0));
  EXPECT_EQ(field->cursor, 5);
  EXPECT_TRUE(field->key(kGuiKeyHome, 0));
  EXPECT_EQ(field->cursor, 0);
}

// Unlike setText, which cuts a text that is too long, a key that does not fit leaves text and
// caret as they were. It still returns true, so a full field does not let typed characters through
// to others.
TEST_F(TextField, TypingIntoAFullFieldUsesTheKeyAndChangesNothing) {
  field->maxLength = 3;
  field->setText("ab");
  field->setCursor(1);
  EXPECT_TRUE(field->key('x', 0));
  EXPECT_EQ(field->text, "axb");
  EXPECT_TRUE(field->key('y', 0)) << "full: still handled";
  EXPECT_EQ(field->text, "axb");
  EXPECT_EQ(field->cursor, 2);
  field->maxLength = 4;
  field->setText(EURO);
  // The caret was at 2 from the typing before, and setText keeps it where the new text allows.
  EXPECT_EQ(field->cursor, 0) << "byte 2 fell inside the euro sign";
  field->setCursor(1);
  // 3 + 1 bytes reach the limit of 4 exactly, which is allowed; the second "z" would make 5.
  EXPECT_TRUE(field->key('z', 0));
  EXPECT_EQ(field->text, EURO + "z");
  EXPECT_TRUE(field->key('z', 0));
  EXPECT_EQ(field->text, EURO + "z");
}

TEST_F(TextField, ArrowsAtTheEndsMoveTheFocusToTheNeighbour) {
  // Both neighbours share the field's height and row, one ending at x = 35 and the other starting
  // at 165, so Left and Right each have one clear target.
  Recorder* left = add(root, "left", 5, 40, 30, 20);
  Recorder* right = add(root, "right", 165, 40, 30, 20);
  left->focusCapable = right->focusCapable = true;
  field->setText("ab");
  field->setCursor(1);
  root->setFocus(field);
  // The keys go through root here, since moving the focus to another control is only visible
  // there. The first Left still has a character to cross, from 1 to 0; the second has none and
  // leaves the field.
  EXPECT_TRUE(root->key(kGuiKeyLeft, 0));
  EXPECT_EQ(field->cursor, 0);
  EXPECT_EQ(root->getFocused(), field) << "inside the text the caret moves";
  EXPECT_TRUE(root->key(kGuiKeyLeft, 0));
  EXPECT_EQ(root->getFocused(), left);
  root->setFocus(field);
  field->setCursor(2);
  EXPECT_TRUE(root->key(kGuiKeyRight, 0));
  EXPECT_EQ(root->getFocused(), right);
  root->setFocus(field);
  field->setCursor(0);
  // If this key counted as unused, it could be taken for navigation or handled by another control
  // while the user is only holding Backspace down.
  EXPECT_TRUE(root->key(kGuiKeyBackspace, 0)) << "Backspace at the start is used";
  EXPECT_EQ(root->getFocused(), field);
  EXPECT_TRUE(root->key(kGuiKeyEnter, 0));
  EXPECT_EQ(root->getFocused(), nullptr) << "Enter gives the focus up";
}

TEST_F(TextField, ATapPlacesTheCaretTakesTheFocusAndReportsIt) {
  field->setText("abcdef");
  // The text begins at 50 + 2, the field's left edge plus its margin. A character owns its full 10
  // pixels, so 25 is inside the third one and the caret goes before it, at 2.
  tap(50 + 2 + 25, 50);  // 25 pixels into the text: two whole characters
  EXPECT_EQ(root->getFocused(), field);
  EXPECT_EQ(field->cursor, 2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].object, field);
  // The tag is in the low 32 bits and the new focus state in the high 32.
  EXPECT_EQ(calls[0].value1, int64_t(9) | int64_t(1) << 32);
  EXPECT_EQ(keyboards, (std::vector<GUIKeyboardInterface*>{&field->gki}));
  // Focused: the caret follows the touch from its start.
  begin(1, 50 + 2 + 41, 50);
  EXPECT_EQ(field->cursor, 4);
  move(1, 50 + 2 + 200, 50);
  EXPECT_EQ(field->cursor, 6) << "clamped to the end";
  // The touch stays with the field after leaving its rectangle; x = 0 is left of the text and
  // gives the first position.
  move(1, 0, 50);
  EXPECT_EQ(field->cursor, 0);
  end(1, 50 + 2 + 12, 50);
  EXPECT_EQ(field->cursor, 1);
  calls.clear();
  root->setFocus(nullptr);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].value1, int64_t(9)) << "lost: 0 in the high half";
}

TEST_F(TextField, ANonEditableFieldTakesNoFocusFromATap) {
  field->editable = false;
  field->setText("abc");
  tap(52 + 15, 50);
  EXPECT_EQ(root->getFocused(), nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TextField, ADragThatBeginsWithoutFocusLeavesTheTouchToTheEnclosingControl) {
  guiDragThreshold = 10;
  // The parent can take over a drag, which is what the field must make possible by letting go of
  // its touch.
  putUnderCapturingParent(field, 50, 40, 100, 20);
  field->setText("abc");
  begin(1, 60, 50);
  // Half the threshold is 5. From x = 60 the move to 64 covers 4 and the field keeps the touch;
  // the move to 66 covers 6 and it lets go.
  move(1, 64, 50);  // not more than half the threshold
  EXPECT_EQ(field->touches.size(), 1u);
  move(1, 66, 50);
  EXPECT_TRUE(field->touches.empty()) << "released";
  // Empties the journal, so that the comparison below sees only what happens after the release.
  take();
  end(1, 66, 50);
  EXPECT_EQ(root->getFocused(), nullptr);
  EXPECT_EQ(take(), (guitest::Journal{"parent.ended"}));
}

TEST_F(TextField, ACancelledTouchGivesTheFocusUp) {
  field->takeFocus();
  begin(1, 60, 50);
  cancel(1, 60, 50);
  EXPECT_EQ(root->getFocused(), nullptr);
}

TEST_F(TextField, WheelTouchesAndASecondTouchAreIgnored) {
  // An ordinary pointer event inside the field in all but its type, so the type alone must make
  // the field ignore it.
  GUIPointerEvent wheel = guitest::pointer(1, 60, 50);
  wheel.type = GUIPointerEvent::MouseWheel;
  root->pointerBegin(1, &wheel);
  EXPECT_TRUE(field->touches.empty());
  root->pointerEnded(1, &wheel);
  // Touch 2 is held while touch 3 begins, and the count stays at 1. Both are ended afterwards so
  // that no touch is left down at tear-down.
  begin(2, 60, 50);
  begin(3, 70, 50);
  EXPECT_EQ(field->touches.size(), 1u);
  end(3, 70, 50);
  end(2, 60, 50);
}

TEST_F(TextField, TheKeyboardInterfaceAnswersForTheField) {
  GUIKeyboardInterface& k = field->gki;
  field->maxLength = 7;
  field->title = "Name";
  field->color2 = 0x80123456;
  field->setText("a" + EURO);
  EXPECT_EQ(k.getText(), "a" + EURO);
  EXPECT_EQ(k.getMaxLength(), 7);
  EXPECT_FALSE(k.isMultiLine());
  EXPECT_EQ(k.getTitle(), "Name");
  // The alpha byte is replaced by ff, so a half transparent text colour is still readable on the
  // keyboard.
  EXPECT_EQ(k.getTextColor(), 0xff123456u);
  struct Colours {
    uint32_t keyboardBackground, color, answer;
  };
  // A keyboardBackground other than 0 wins, even with alpha 0 as in the first row; otherwise the
  // field's own colour is used. Both answers are made opaque, but when both are 0 the answer stays
  // 0 and does not become opaque black.
  const Colours colours[] = {
      {0x00112233, 0x80445566, 0xff112233}, {0, 0x80445566, 0xff445566}, {0, 0, 0}};
  for (const Colours& c : colours) {
    field->keyboardBackground = c.keyboardBackground;
    field->color = c.color;
    EXPECT_EQ(k.getBackgroundColor(), c.answer) << std::hex << c.keyboardBackground << " " << c.color;
  }
  // The interface counts in characters: 2 is after "a" and the euro sign, byte 1 + 3 = 4.
  k.setCursor(2);
  EXPECT_EQ(field->cursor, 4);
  EXPECT_EQ(k.getCursor(), 2);
  field->takeFocus();
  k.finishEditing();
  EXPECT_EQ(root->getFocused(), nullptr);
}

// Text set through the interface is the user's edit and is reported, while the field's own setText
// stays silent. The comparison is made after the cut: 5 bytes limited to 4 end inside the euro
// sign, leaving "ab", which is no change.
TEST_F(TextField, TheKeyboardsTextChangesRunTheChangeCallbackOnlyWhenTheTextChanged) {
  GUIKeyboardInterface& k = field->gki;
  field->maxLength = 4;
  k.setText("ab");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].object, field);
  EXPECT_EQ(calls[0].value1, 9);
  k.setText("ab");
  EXPECT_EQ(calls.size(), 1u) << "the same text";
  k.setText("ab" + EURO);  // cut back to "ab": the field keeps what it had
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(field->text, "ab");
}

// A keyboard typing through the interface as the desktop one does: read the
// character cursor, convert it to the byte position it edits, write the text and the cursor back.
TEST_F(TextField, AKeyboardEditingThroughTheInterfaceKeepsCharactersWhole) {
  GUIKeyboardInterface& k = field->gki;
  k.setText(EURO + "b");
  k.setCursor(1);
  auto typeAt = [&](const std::string& insert) {
    const std::string copy = k.getText();
    const int chars = k.getCursor();
    // The character index is turned into a byte offset before the string is split. In the euro
    // sign followed by "b", 1 character is 3 bytes; using 1 as the offset would tear the sign
    // apart.
    const int bytes = skipClusters(copy.c_str(), chars);
    k.setText(copy.substr(0, size_t(bytes)) + insert + copy.substr(size_t(bytes)));
    // Written after the text because the caret is clamped to the text's end; a position that
    // exists only in the longer text would be lost the other way round.
    k.setCursor(chars + 1);
  };
  typeAt("x");
  EXPECT_EQ(field->text, EURO + "xb");
  EXPECT_EQ(k.getCursor(), 2);
  EXPECT_EQ(field->cursor, 4);
  typeAt(EURO);
  EXPECT_EQ(field->text, EURO + "x" + EURO + "b");
  EXPECT_EQ(k.getCursor(), 3);
  EXPECT_EQ(field->cursor, 7);
  // The opening setText and the two typed characters make three; moving the caret reports nothing.
  EXPECT_EQ(calls.size(), 3u) << "one change report per keyboard edit";
}

TEST_F(TextField, TheCaretStandsAfterTheTextBeforeItForEveryAlignment) {
  field->setText("ab");
  struct Case {
    int hAlign, vAlign;
    float x, y;  // the caret's top left in field coordinates
  };
  // Anchor: left 2, centre 50, right 98; the text is 20 wide, a line 10 high.
  const Case cases[] = {
      {-1, 0, 2 + 10 - 1, 5}, {0, -1, 40 + 10 - 1, 2}, {1, 1, 78 + 10 - 1, 8},
  };
  for (const Case& c : cases) {
    field->hAlign = c.hAlign;
    field->vAlign = c.vAlign;
    field->setCursor(1);
    // The alignment fields are written directly, so the caret is marked dirty by hand to have the
    // next draw place it again.
    field->caretDirty = true;
    field->draw();
    EXPECT_FLOAT_EQ(field->caret.getPosition().x, c.x) << c.hAlign;
    EXPECT_FLOAT_EQ(field->caret.getPosition().y, c.y) << c.vAlign;
    EXPECT_FLOAT_EQ(field->caret.getHeight(), 10);
    // A tap 15 pixels into the text puts the caret after the first character.
    field->setCursor(0);
    // The expected caret x is the text's start plus 9, so taking 9 off gives the start back. For
    // the left case that is 50 + 2 + 15 = 67.
    tap(50 + c.x - 9 + 15, 50);
    EXPECT_EQ(field->cursor, 1) << c.hAlign;
    // The tap has taken the focus; giving it up lets every alignment start from an unfocused
    // field.
    root->setFocus(nullptr);
  }
}

// A focused 100 × 20 field at (10, 10) of a window-sized root, drawn into the cleared window.
class TextFieldDrawing : public guitest::OnWindow<GUIFixture> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
  }
  void TearDown() override {
    OnWindow::TearDown();
    font->deleteFont();
  }
  static uint32_t colourAt(int x, int y) { return WindowDrawing::colourAt(x, y); }
  void frame() {
    // Without clearing, a caret or text from the frame before could pass for one drawn now.
    glClear(GL_COLOR_BUFFER_BIT);
    root->draw();
  }
  SGFont* font = nullptr;
};

TEST_F(TextFieldDrawing, AFocusedFieldsCaretBlinksAfterItsText) {
  auto* field = new GUITextField;
  field->font = font;
  field->setRect(10, 10, 100, 20);
  root->addChild(field);
  field->decref();
  field->setText("ab");
  field->setCursor(2);
  // The caret's two columns: field x 2 + 20 - 1 = 21 and 22, screen 31 and 32; rows 15 to 24.
  frame();
  EXPECT_EQ(colourAt(31, 20), 0x000000u) << "no caret without the focus";
  EXPECT_EQ(colourAt(15, 20), 0xffffffu) << "the first character's box";
  // The focus alone makes the caret appear; the text and caret position are the same as in the
  // frame before.
  field->takeFocus();
  frame();
  EXPECT_EQ(colourAt(31, 20), 0x00ff00u) << "first half of the second";
  EXPECT_EQ(colourAt(32, 24), 0x00ff00u);
  EXPECT_EQ(colourAt(33, 20), 0x000000u) << "two pixels wide";
  EXPECT_TRUE(root->dirty) << "a blinking caret keeps asking for frames";
  // The caret shows while the fraction of the clock's second is below one half, so 100.5 hides it
  // and 101.2 shows it again.
  setTime(100.5);
  frame();
  EXPECT_EQ(colourAt(31, 20), 0x000000u) << "second half: hidden";
  EXPECT_EQ(colourAt(15, 20), 0xffffffu) << "the text stays";
  setTime(101.2);
  frame();
  EXPECT_EQ(colourAt(31, 20), 0x00ff00u) << "back in the next second";
  // The colour itself is still white and only its alpha is 0, so black at the first character
  // means that alpha decides.
  field->color2 = 0x00ffffff;
  frame();
  EXPECT_EQ(colourAt(15, 20), 0x000000u) << "a transparent text colour draws no text";
}

TEST_F(TextFieldDrawing, AWideTextStaysInsideTheFieldAndScrollsToTheCaret) {
  auto* field = new GUITextField;
  field->font = font;
  field->setRect(4, 10, 50, 20);  // of the 64 x 64 window
  root->addChild(field);
  field->decref();
  field->takeFocus();
  for (int i = 0; i < 30; i++) field->key('a' + i % 26, 0);  // 300 pixels of text
  ASSERT_EQ(field->cursor, 30);
  // Lit pixels: outside the field, the caret's columns (green) and the text's leftmost (white).
  struct Look {
    // The extremes start beyond the window's pixels on the opposite side, so the first matching
    // pixel replaces them.
    int outside = 0, caretMin = glwindow::kWidth, caretMax = -1, textMin = glwindow::kWidth;
  };
  auto look = [] {
    Look k;
    for (int y = 0; y < glwindow::kHeight; y++)
      for (int x = 0; x < glwindow::kWidth; x++) {
        const uint32_t c = colourAt(x, y);
        if (c == 0) continue;
        // The field covers x 4 to 53 and y 10 to 29. Anything that is not black outside it counts,
        // whatever its colour.
        if (x < 4 || x >= 54 || y < 10 || y >= 30) k.outside++;
        if (c == 0x00ff00u) k.caretMin = std::min(k.caretMin, x), k.caretMax = std::max(k.caretMax, x);
        if (c == 0xffffffu) k.textMin = std::min(k.textMin, x);
      }
    return k;
  };
  frame();
  Look k = look();
  EXPECT_EQ(k.outside, 0) << "nothing drawn past the field's edges";
  EXPECT_GE(k.caretMin, 44) << "the caret after the last character, at the right edge";
  EXPECT_LT(k.caretMax, 54);
  EXPECT_EQ(k.textMin, 4) << "the text's start is scrolled out on the left";

  field->key(kGuiKeyHome, 0);
  frame();
  k = look();
  EXPECT_EQ(k.outside, 0);
  EXPECT_GE(k.caretMin, 4);
  EXPECT_LT(k.caretMax, 10) << "the caret at the start, on the left edge";
  EXPECT_EQ(k.textMin, 6) << "the text from its start again, after the margin";

  // A tap lands on the character drawn under it, scrolled or not.
  field->key(kGuiKeyEnd, 0);
  frame();
  const float shown = field->caret.getPosition().x + 1;  // the caret's centre, field coordinates
  // The caret's centre is 300 pixels into the text, so the tap is at 285, inside the character at
  // index 28. The leading 4 is the field's left edge in the window. Leaving the scroll out of the
  // sum would give a far smaller index.
  begin(1, 4 + shown - 15, 20);
  end(1, 4 + shown - 15, 20);
  EXPECT_EQ(field->cursor, 28) << "a character and a half back from the end";
}

TEST_F(TextFieldDrawing, ShrinkToFitWithNoRoomDrawsNoText) {
  auto* field = new GUITextField;
  field->font = font;
  // A width of 4 less a margin of 2 on each side leaves 0 pixels for the text to shrink into.
  field->setRect(10, 10, 4, 20);
  field->shrinkToFit = true;
  field->margin = 2;
  root->addChild(field);
  field->decref();
  field->setText("ab");
  frame();
  // The scan reaches past the field's right edge at 14, so text drawn at full size and spilling
  // over would be caught as well.
  for (int x = 10; x < 30; x++) EXPECT_EQ(colourAt(x, 20), 0x000000u) << x;
}

}  // namespace
