// tests/desktop/gui/text/gui_text_edit_test.cpp - the text editor's places and cursor, keys, taps, whole UTF-8 characters, the desktop keyboard and the blinking cursor under Mesa.
#include "desktop/gui/text/gui_text_edit.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/render/font/sg_font.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/gui/text/desktop_keyboard_stand_in.h"
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;
using RC = GUITextEdit::RowColumn;

constexpr int kRow = 12;        // row height; the box font's characters are 10 pixels wide and high
constexpr float kMargin = 4;    // the editor's default
// Modifier bits as passed in the second argument of GUITextEdit::key.
constexpr int kShift = 1, kCtrl = 2;

// One report of an editor callback: 'c' cursor or 'f' focus, and value1.
struct Report {
  char which;
  int64_t value1;
  // Lets whole vectors of reports be compared in one expectation, order included.
  bool operator==(const Report&) const = default;
};
// GoogleTest finds this by its name and prints a failed report as, say, c0 or f1 instead of raw
// bytes.
void PrintTo(const Report& r, std::ostream* os) { *os << r.which << r.value1; }
// Global because the callbacks are plain functions without access to the fixture; SetUp empties it
// so that reports do not leak between tests.
std::vector<Report> heard;
void onCursor(const GUICallbackArg& arg, void*) { heard.push_back({'c', arg.value1}); }
void onFocus(const GUICallbackArg& arg, void*) { heard.push_back({'f', arg.value1}); }

// An editor of 108 × 60 (100 pixels, ten characters, inside the margins) at
// the top left of the 200 × 100 root, in the box font, rows 12 high.
class TextEdit : public GUIFixture {
 protected:
  // The root holds the one reference left after decref, so removing the editor from the root
  // destroys it.
  void SetUp() override {
    GUIFixture::SetUp();
    heard.clear();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    edit = new GUITextEdit;
    edit->font = font;
    edit->setRowHeight(kRow);
    edit->setRect(0, 0, 108, 60);
    edit->cursorCallback = GUIFunctionCallback::make(onCursor);
    edit->focusCallback = GUIFunctionCallback::make(onFocus);
    root->addChild(edit);
    edit->decref();
  }
  void TearDown() override {
    GUIFixture::TearDown();
    font->deleteFont();
  }
  // Draws after setting the text so that the rows are laid out and their cells built. Tests that
  // call edit->setText directly check the state before that, or draw for themselves.
  void setText(const std::string& text) {
    edit->setText(text);
    root->draw();
  }
  // Rows without a built cell are skipped, so fewer texts than count() can come back.
  std::vector<std::string> rowTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < edit->count(); i++)
      if (auto* label = static_cast<GUILabel*>(edit->builtCell(i))) out.push_back(label->getText());
    return out;
  }
  // Draws first, so that the rectangle returned belongs to the present cursor and text.
  Rectf cursorBar() {
    root->draw();
    return edit->cursor->getRect();
  }
  bool press(int key, int modifiers = 0) { return edit->key(key, modifiers); }
  // Touch 1 goes down and up at one point without a redraw, so callbacks that wait for the next
  // redraw have not been heard when this returns.
  void tap(float x, float y) {
    begin(1, x, y);
    end(1, x, y);
  }
  RC place() const { return {edit->cursorRow, edit->cursorColumn}; }

  SGFont* font = nullptr;
  GUITextEdit* edit = nullptr;
};

TEST_F(TextEdit, TheEmptyTextShowsOneRowWithTheCursorAtTheMargin) {
  root->draw();
  EXPECT_EQ(edit->getText(), "");
  EXPECT_EQ(edit->count(), 1) << "never given a text: the empty text";
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{""}));
  const Rectf bar = cursorBar();
  EXPECT_EQ(bar.x, kMargin);
  EXPECT_EQ(bar.y, 0);
  EXPECT_EQ(bar.width, 4);
  EXPECT_EQ(bar.height, kRow);
  EXPECT_EQ(edit->cursor->color, 0xff00ff00u);
}

TEST_F(TextEdit, RowsAreLabelsOfTheWrappedLines) {
  edit->color2 = 0xff123456;
  // The first line needs 110 pixels and 100 are free, so it wraps at the space. The final line
  // feed adds no row of its own.
  setText("aaaaa bbbbb\nc\n");
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"aaaaa", "bbbbb", "c"}));
  auto* label = static_cast<GUILabel*>(edit->builtCell(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->font, font);
  EXPECT_EQ(label->color2, 0xff123456u);
  EXPECT_EQ(label->marginLeft, kMargin);
  EXPECT_EQ(label->marginBottom, kMargin);
  EXPECT_FALSE(label->isMultiLine());
  EXPECT_EQ(label->getRect().y, kRow);
  // Hiding reaches the cells already built and is remembered for those built later, which the new
  // text below shows.
  edit->setCellsHidden(true);
  EXPECT_FALSE(label->visible);
  edit->setText("x\ny");
  root->draw();
  // The cell is asked for again, since the label pointer from above belongs to the rows of the old
  // text.
  ASSERT_NE(edit->builtCell(1), nullptr);
  EXPECT_FALSE(edit->builtCell(1)->visible) << "rows built while hidden are hidden";
  edit->setCellsHidden(false);
  EXPECT_TRUE(edit->builtCell(1)->visible);
}

// Offsets count bytes from the start of the text. In "abc\ndef" offset 3 lies before the line feed
// and is still row 0, while 4 is the first place of row 1.
TEST_F(TextEdit, RowColumnOfAnOffset) {
  struct Case {
    const char* text;
    int offset;
    RC place;
  };
  const Case cases[] = {
      {"abc\ndef", 3, {0, 3}},       {"abc\ndef", 4, {1, 0}},   {"abc\ndef", 7, {1, 3}},
      {"abc\ndef", -5, {0, 0}},      {"abc\ndef", 99, {1, 3}},  // limited to the text
      {"abc\n", 4, {1, 0}},          // past the final line feed: the row past the last line
      {"aaaaa bbbbb", 5, {0, 5}},    // the end of a soft-wrapped line belongs to it
      {"aaaaa bbbbb", 6, {1, 0}},    {"aaaaa bbbbb", 11, {1, 5}},
      {"a\n\nb", 2, {1, 0}},         {"a\n\nb", 3, {2, 0}},
  };
  for (const Case& c : cases) {
    setText(c.text);
    EXPECT_EQ(edit->rowColumnOf(c.offset), c.place) << c.text << " @" << c.offset;
  }
  // A width of 8 is used up by the two margins of 4. Without lines there is no row to name, and
  // the answer is row -1, column 0.
  edit->setRect(0, 0, 8, 60);  // nothing inside the margins
  root->draw();
  EXPECT_EQ(edit->rowColumnOf(1), (RC{-1, 0})) << "no lines";
}

// A final line feed gives the cursor a row to stand on that count() does not include: "abc\n" has
// one row, yet offset 4 is row 1, column 0.
TEST_F(TextEdit, CursorPointsAndTheRowPastTheLastLine) {
  setText("abc\n");
  EXPECT_EQ(edit->count(), 1);
  struct Case {
    RC place;
    float x, y;
  };
  const Case cases[] = {
      {{0, 0}, kMargin, 0}, {{0, 2}, kMargin + 20, 0}, {{0, 9}, kMargin + 30, 0},  // the column is cut to the line
      {{-1, 3}, 0, 0},      {{1, 0}, 0, kRow},          {{5, 2}, 0, kRow},         // past the lines: no margin
  };
  for (const Case& c : cases) {
    // Column 2 lies at 4 + 20 = 24, and column 9 is cut to the line's 3 characters, giving 34. Row
    // 5 is brought back to the row just past the last line, at y 12.
    const Vec2f p = edit->cursorPoint(c.place.row, c.place.column);
    EXPECT_EQ(p.x, c.x) << c.place.row << "," << c.place.column;
    EXPECT_EQ(p.y, c.y) << c.place.row << "," << c.place.column;
  }
  edit->setCursor(4);
  EXPECT_EQ(place(), (RC{1, 0}));
  const Rectf bar = cursorBar();
  EXPECT_EQ(bar.x, 0);
  EXPECT_EQ(bar.y, kRow);
}

TEST_F(TextEdit, ATapBelowTheTextPutsTheCursorPastTheLastLine) {
  edit->directClick = true;  // the content ends with the rows: the tap reaches the editor's click handler directly
  setText("abc\n");
  // y 40 is far below the single row, which ends at 12, so the cursor goes to the end of the text,
  // behind the line feed.
  tap(50, 40);
  EXPECT_EQ(edit->getCursor(), 4);
  EXPECT_EQ(place(), (RC{1, 0}));
  EXPECT_EQ(edit->focusedControl(), edit) << "an editable editor takes the focus";
}

// The column is the distance from the margin divided by 10 and cut down, not rounded: 27 gives 2
// and 30 gives 3. Right of the line it is limited to the line's length, so 95 gives 6.
TEST_F(TextEdit, ATapOnACharactersRightHalfPlacesTheCursorBeforeIt) {
  setText("abcdef\nxy");
  struct Case {
    float x, y;
    RC place;
    const char* note;
  };
  const Case cases[] = {
      {kMargin + 27, 5, {0, 2}, "right half of c"}, {kMargin + 21, 5, {0, 2}, "left half of c"},
      {kMargin + 30, 5, {0, 3}, "c's right edge"},  {kMargin + 95, 5, {0, 6}, "right of the line"},
      {2, 17, {1, 0}, "in the margin"},             {kMargin + 15, 17, {1, 1}, "second row"},
  };
  for (const Case& c : cases) {
    heard.clear();
    tap(c.x, c.y);
    EXPECT_EQ(place(), c.place) << c.note;
    root->draw();
    // The redraw queues the report and guiRunCalls delivers it; without both steps heard stays
    // empty.
    guiRunCalls();
    ASSERT_FALSE(heard.empty()) << c.note;
    // Just the front is checked, because a tap that takes the focus adds a focus report after the
    // cursor's.
    EXPECT_EQ(heard.front(), (Report{'c', 0})) << c.note << ": reported at the next redraw";
  }
  // The last tap was on row 1, column 1, and that row starts behind "abcdef" and its line feed, at
  // offset 7.
  EXPECT_EQ(edit->getCursor(), 8);
}

// Without clamp a point off the text is a miss, except for a strip one row height wide behind a
// line's end. "abc" ends at x 34, so 44 is still a hit and 47, 13 pixels behind it, is not. With
// clamp a point below the text gives the end of the last line.
TEST_F(TextEdit, HitPositionMissesOnlyWithoutClamp) {
  setText("abc\ndef");
  struct Case {
    float x, y;
    bool clamp, hit;
    RC place;
  };
  const Case cases[] = {
      {10, -1, true, true, {0, 0}},  {10, -1, false, false, {}},
      {10, 30, true, true, {1, 3}},  {10, 30, false, false, {}},          // below the last line
      {1, 13, true, true, {1, 0}},   {1, 13, false, false, {}},           // left of the margin
      {kMargin + 40, 2, false, true, {0, 3}},                             // less than a row right of the end
      {kMargin + 43, 2, false, false, {}}, {kMargin + 43, 2, true, true, {0, 3}},
  };
  for (const Case& c : cases) {
    // A place the editor would not return, so a hit that forgets to fill in the result fails the
    // comparison.
    RC p{-7, -7};
    EXPECT_EQ(edit->hitPosition({c.x, c.y}, c.clamp, &p), c.hit) << c.x << "," << c.y << " clamp " << c.clamp;
    if (c.hit) {
      EXPECT_EQ(p, c.place) << c.x << "," << c.y;
    }
  }
}

TEST_F(TextEdit, SetTextResetsTheCursorKeepsTheScrollClampedAndCallsNothing) {
  std::string many;
  for (int i = 0; i < 20; i++) many += "line\n";
  setText(many);
  // Twenty rows of 12 are 240 pixels in an editor of 60, so the content can scroll to -180 and
  // -150 is in range.
  edit->scrollTo(false, nullptr, {0, -150}, 0);
  edit->setCursor(30);
  root->draw();
  guiRunCalls();
  // Reports caused by the preparation are delivered and dropped first, so whatever is heard later
  // comes from setText.
  heard.clear();
  // Scrolled again so that setText starts from -150, whatever placing the cursor and drawing did
  // to the position.
  edit->scrollTo(false, nullptr, {0, -150}, 0);
  edit->setText(many + "more");
  EXPECT_EQ(edit->getCursor(), 0);
  EXPECT_EQ(place(), (RC{0, 0}));
  EXPECT_FLOAT_EQ(edit->getContentPosition().y, -150) << "the scroll stays";
  EXPECT_FLOAT_EQ(edit->barsShownUntil, guiTime() + 3 * guiFadeTime) << "and shows its bars";
  edit->setText("a\nb\nc\nd\ne\nf\ng");  // 84 pixels of rows in a 60 high editor
  root->draw();
  // Seven rows leave 84 - 60 = 24 pixels to scroll. The position is checked after a draw, once the
  // new rows are laid out.
  EXPECT_FLOAT_EQ(edit->getContentPosition().y, -24) << "clamped to the new rows";
  guiRunCalls();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

// Each insertion moves the cursor behind what was inserted: b, B and the line feed take it from 1
// to 4, which is the start of row 1. Backspace then removes the line feed and joins the rows
// again.
TEST_F(TextEdit, TypingInsertsAtTheCursorAndRestoresItBehindTheText) {
  setText("ac");
  edit->setCursor(1);
  EXPECT_TRUE(press('b'));
  EXPECT_TRUE(press('B', kShift));
  EXPECT_TRUE(press(kGuiKeyEnter));
  EXPECT_EQ(edit->getText(), "abB\nc");
  EXPECT_EQ(edit->getCursor(), 4);
  EXPECT_EQ(place(), (RC{1, 0}));
  EXPECT_TRUE(press(kGuiKeyBackspace));
  EXPECT_EQ(edit->getText(), "abBc");
  EXPECT_EQ(edit->getCursor(), 3);
  EXPECT_TRUE(edit->insertText("xyz"));
  EXPECT_EQ(edit->getText(), "abBxyzc");
  EXPECT_EQ(edit->getCursor(), 6);
  // Inserting nothing counts as not handled.
  EXPECT_FALSE(edit->insertText(""));
  root->draw();
  guiRunCalls();
  // The setCursor call at the start is covered too: placing the cursor from code is as silent as
  // typing.
  EXPECT_TRUE(heard.empty()) << "typing reports no cursor placement";
}

// A key that returns false must leave both text and cursor as they were, since the caller may then
// use it for something else. Shift is refused with Backspace and Enter but accepted with a letter,
// as the typing test shows.
TEST_F(TextEdit, KeysThatCannotBeUsedAreNotHandled) {
  setText("ab");
  struct Case {
    int offset, key, modifiers;
    const char* note;
  };
  const Case cases[] = {
      {0, kGuiKeyBackspace, 0, "Backspace at the start"}, {0, kGuiKeyLeft, 0, "Left at the start"},
      {2, kGuiKeyRight, 0, "Right at the end"},          {1, kGuiKeyBackspace, kShift, "Shift with Backspace"},
      {1, 'x', kCtrl, "a Ctrl combination"},             {1, 127, 0, "Delete: an invisible byte"},
      {1, 31, 0, "a control byte"},                      {1, kGuiKeyEnter, kShift, "Shift with Enter"},
  };
  for (const Case& c : cases) {
    edit->setCursor(c.offset);
    EXPECT_FALSE(press(c.key, c.modifiers)) << c.note;
    EXPECT_EQ(edit->getText(), "ab") << c.note;
    EXPECT_EQ(edit->getCursor(), c.offset) << c.note;
  }
}

// The rows start at offsets 0, 7 and 10. Down from column 5 lands at the end of "xy", 7 + 2 = 9,
// and the next Down goes on from column 2 to 12: the wider column is not remembered.
TEST_F(TextEdit, ArrowsMoveTheCursorAndReportIt) {
  setText("abcdef\nxy\nlonger");
  edit->setCursor(5);
  struct Step {
    int key;
    bool handled;
    int offset;
    RC place;
  };
  const Step steps[] = {
      {kGuiKeyDown, true, 9, {1, 2}},     // the column nearest x in a shorter line
      {kGuiKeyDown, true, 12, {2, 2}},
      {kGuiKeyDown, true, 16, {2, 6}},    // Down on the last row: the end
      {kGuiKeyDown, false, 16, {2, 6}},
      {kGuiKeyRight, false, 16, {2, 6}},
      {kGuiKeyLeft, true, 15, {2, 5}},
      {kGuiKeyUp, true, 9, {1, 2}},
      {kGuiKeyUp, true, 2, {0, 2}},
      {kGuiKeyUp, true, 0, {0, 0}},       // Up on the first row: the start
      {kGuiKeyUp, false, 0, {0, 0}},
  };
  for (const Step& s : steps) {
    heard.clear();
    EXPECT_EQ(press(s.key), s.handled) << s.key << " to " << s.offset;
    EXPECT_EQ(edit->getCursor(), s.offset) << s.key;
    EXPECT_EQ(place(), s.place) << s.key << " to " << s.offset;
    root->draw();
    guiRunCalls();
    // A key that moved nothing must not report a placement either.
    EXPECT_EQ(heard.size(), s.handled ? 1u : 0u) << "a move is reported at the next redraw";
  }
}

TEST_F(TextEdit, LeftRightAndBackspaceStepOverWholeCharacters) {
  // The characters start at bytes 0, 1, 3, 6 and 10 and the text is 11 bytes long; the stops below
  // are exactly these boundaries.
  const std::string text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z";  // a, é (2 bytes), € (3), an emoji (4), z
  setText(text);
  // The loops below end when the key is no longer handled, at the start or the end of the text.
  edit->setCursor(int(text.size()));
  std::vector<int> stops;
  while (press(kGuiKeyLeft)) stops.push_back(edit->getCursor());
  EXPECT_EQ(stops, (std::vector<int>{10, 6, 3, 1, 0}));
  stops.clear();
  while (press(kGuiKeyRight)) stops.push_back(edit->getCursor());
  EXPECT_EQ(stops, (std::vector<int>{1, 3, 6, 10, 11}));
  // Byte 5 is the last byte of the three that begin at 3. Leaving the cursor there would let the
  // next edit split the character.
  edit->setCursor(5);
  EXPECT_EQ(edit->getCursor(), 3) << "an offset inside a character goes back to its start";
  edit->setCursor(10);
  std::vector<std::string> texts;
  while (press(kGuiKeyBackspace)) texts.push_back(edit->getText());
  EXPECT_EQ(texts, (std::vector<std::string>{"a\xc3\xa9\xe2\x82\xacz", "a\xc3\xa9z", "az", "z"}));
  EXPECT_EQ(edit->getCursor(), 0);
}

// editable and selectable are separate. With both off even the arrow keys are refused; selectable
// alone brings back the arrows but not typing.
TEST_F(TextEdit, AReadOnlyEditorDoesNotEditButASelectableOneMovesItsCursor) {
  guitest::DesktopKeyboardStandIn keyboard;
  setText("ab\ncd");
  edit->editable = false;
  // Focus given from code works on a read-only editor too, but without an interface there is
  // nothing for the keyboard to edit.
  edit->takeFocus();
  EXPECT_EQ(edit->focusedControl(), edit);
  EXPECT_EQ(edit->getKeyboardInterface(), nullptr);
  EXPECT_FALSE(keyboard.isShown()) << "no keyboard for a read-only text";
  edit->setCursor(1);
  for (int key : {int('x'), kGuiKeyBackspace, kGuiKeyEnter, kGuiKeyRight, kGuiKeyDown})
    EXPECT_FALSE(press(key)) << key;
  EXPECT_EQ(edit->getText(), "ab\ncd");
  EXPECT_EQ(edit->getCursor(), 1);
  edit->selectable = true;
  EXPECT_TRUE(press(kGuiKeyRight));
  EXPECT_TRUE(press(kGuiKeyDown));
  EXPECT_FALSE(press('x'));
  EXPECT_EQ(edit->getText(), "ab\ncd");
  // Right goes from 1 to 2, then Down keeps column 2 on the second row, which starts at 3, giving
  // 5.
  EXPECT_EQ(edit->getCursor(), 5);
}

// The editor has no use for Down at the end of its text, so the key moves the focus to the control
// below and still counts as handled. In the arrow test the same key returns false, there being no
// other control to go to.
TEST_F(TextEdit, ARejectedKeyGoesOnToTheFocusNavigation) {
  guitest::Recorder* other = add(root, "other", 0, 70, 50, 20);  // a second focus target under the editor
  other->focusCapable = true;
  setText("ab");
  edit->takeFocus();
  edit->setCursor(2);
  EXPECT_TRUE(press(kGuiKeyDown)) << "Down at the end of the last row moves the focus";
  EXPECT_EQ(root->getFocused(), other);
}

TEST_F(TextEdit, FocusIsReportedAndATapTakesIt) {
  setText("ab");
  tap(10, 5);
  EXPECT_EQ(root->getFocused(), edit);
  EXPECT_TRUE(heard.empty()) << "at the next redraw";
  root->draw();
  guiRunCalls();
  // The cursor placement is reported before the focus, and both wait for the redraw. A focus value
  // of 1 means gained, 0 lost.
  EXPECT_EQ(heard, (std::vector<Report>{{'c', 0}, {'f', 1}}));
  heard.clear();
  edit->immediateCallbacks = true;
  // finishEditing gives up the focus, and the report arrives inside the call, with no draw or
  // guiRunCalls between.
  edit->finishEditing();
  EXPECT_EQ(heard, (std::vector<Report>{{'f', 0}})) << "at once with immediateCallbacks";
  EXPECT_EQ(root->getFocused(), nullptr);
  edit->editable = false;
  edit->selectable = true;
  tap(10, 5);
  EXPECT_EQ(root->getFocused(), nullptr) << "a selectable editor does not take the focus";
}

// "ab" ends at x 24 and the tolerance is one row height of 12, so a touch at 35 is taken and one
// at 38 is left to others. The rows end at y 24, above the touch at 30.
TEST_F(TextEdit, ASelectableEditorTakesOnlyTouchesOnItsText) {
  setText("ab\ncd");
  edit->editable = false;
  edit->selectable = true;
  struct Case {
    float x, y;
    bool taken;
    const char* note;
  };
  const Case cases[] = {
      {kMargin + 5, 5, true, "on the text"},
      {kMargin + 20 + kRow - 1, 5, true, "within a row height of the line's end"},
      {kMargin + 20 + kRow + 2, 5, false, "more than a row height right of the line's end"},
      {20, 30, false, "below the last line"},
  };
  for (const Case& c : cases) {
    edit->setCursor(0);
    begin(1, c.x, c.y);
    // Asked between begin and end, while the touch still exists.
    EXPECT_EQ(edit->holdsTouch(root->findTouch(1)), c.taken) << c.note;
    end(1, c.x, c.y);
    // A touch on the first character puts the cursor at 0, where it already was. Only a touch
    // taken further right can show itself by a changed cursor.
    EXPECT_EQ(edit->getCursor() != 0, c.taken && c.x > kMargin + 9) << c.note;
  }
}

// The same gesture means two things: on a read-only text it scrolls and leaves the cursor, in an
// editable one it places the cursor where the finger lifts.
TEST_F(TextEdit, ADragOnAReadOnlyTextScrollsWithoutMovingTheCursor) {
  std::string many;
  for (int i = 0; i < 20; i++) many += "line\n";
  setText(many);
  edit->editable = false;
  edit->selectable = true;
  begin(1, 20, 40);
  move(1, 20, 30);
  move(1, 20, 10);
  end(1, 20, 10);
  EXPECT_EQ(edit->getCursor(), 0);
  EXPECT_LT(edit->getContentPosition().y, 0) << "the drag scrolled";
  edit->editable = true;
  root->draw();
  // Read after a draw and before the second touch, because the expected row is counted from this
  // scroll position.
  const float y = edit->getContentPosition().y;
  begin(2, 20, 40);
  move(2, 20, 30);
  end(2, 20, 30);
  EXPECT_NE(edit->getCursor(), 0) << "an editable editor places the cursor however far the touch moved";
  // Subtracting the negative scroll turns the lifting point into a height within the content. At a
  // scroll of -24, for instance, y 30 would be 54 pixels down, in row 4.
  EXPECT_EQ(place().row, int((30 - y) / kRow));
}

// The offset is what the editor keeps, and the row and column follow from it. Offset 8 is row 1,
// column 2 while the second word starts a row at 6, and row 0, column 8 once 200 pixels hold the
// whole text.
TEST_F(TextEdit, ANewWidthRewrapsAndKeepsTheCursorsOffset) {
  setText("aaaaa bbbbb");
  edit->setCursor(8);
  EXPECT_EQ(place(), (RC{1, 2}));
  edit->setRect(0, 0, 208, 60);
  root->draw();
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"aaaaa bbbbb"}));
  EXPECT_EQ(edit->getCursor(), 8);
  EXPECT_EQ(place(), (RC{0, 8}));
  EXPECT_EQ(cursorBar().x, kMargin + 80);
  edit->fontLineHeight = 3;  // as if the font had changed
  edit->setRect(0, 0, 208, 60);
  // The rectangle is the same as before, so the layout is asked for explicitly; it must pick up
  // the font's line height again although the width did not change.
  edit->setNeedsLayout();
  root->draw();
  EXPECT_EQ(edit->fontLineHeight, guitest::kBoxLineHeight);
}

// With no rows the offset can still be set, but there is no line to place it on, so row and column
// keep their former values and the bar goes to the origin.
TEST_F(TextEdit, NoRoomInsideTheMarginsGivesNoRows) {
  setText("abc");
  edit->setCursor(2);
  edit->setRect(0, 0, 2 * kMargin, 60);
  root->draw();
  EXPECT_EQ(edit->count(), 0);
  const RC before = place();
  edit->setCursor(3);
  EXPECT_EQ(edit->getCursor(), 3);
  EXPECT_EQ(place(), before);
  const Rectf bar = cursorBar();
  EXPECT_EQ(bar.x, 0);
  EXPECT_EQ(bar.y, 0);
}

TEST_F(TextEdit, TheKeyboardInterfaceAnswers) {
  GUIKeyboardInterface* k = edit->getKeyboardInterface();
  ASSERT_NE(k, nullptr);
  edit->title = "Name";
  edit->color2 = 0x10203040;
  EXPECT_EQ(k->getTitle(), "Name");
  // A maximum of 0 does not stop typing, as the desktop keyboard tests show.
  EXPECT_EQ(k->getMaxLength(), 0);
  EXPECT_TRUE(k->isMultiLine());
  // The colour's own alpha of 0x10 is replaced by 0xff.
  EXPECT_EQ(k->getTextColor(), 0xff203040u);
  struct Case {
    uint32_t keyboard, control, answer;
  };
  // The keyboard's colour wins unless it is 0, then the control's is used, and either is made
  // opaque. With both at 0 the answer stays 0 and gets no alpha.
  const Case cases[] = {{0x00112233, 0x44556677, 0xff112233}, {0, 0x44556677, 0xff556677}, {0, 0, 0}};
  for (const Case& c : cases) {
    edit->keyboardBackgroundColor = c.keyboard;
    edit->color = c.control;
    EXPECT_EQ(k->getBackgroundColor(), c.answer) << std::hex << c.keyboard << " " << c.control;
  }
}

// The desktop keyboard on an editor, and on a one-line field counting its cursor in characters.
class DesktopKeyboard : public TextEdit {
 protected:
  void SetUp() override {
    TextEdit::SetUp();
    keyboard.emplace();  // after the fixture emptied the shell table
  }
  // The keyboard goes before the fixture is torn down, the reverse of the order in SetUp.
  void TearDown() override {
    keyboard.reset();
    TextEdit::TearDown();
  }
  // Optional, so that it can be created after the base SetUp has run and destroyed before the base
  // TearDown.
  std::optional<guitest::DesktopKeyboardStandIn> keyboard;
};

TEST_F(DesktopKeyboard, EditsAFocusedEditorThroughItsInterface) {
  setText("ac");
  edit->takeFocus();
  ASSERT_TRUE(keyboard->isShown());
  EXPECT_EQ(keyboard->text, "ac");
  edit->setCursor(1);
  // Tells the shown keyboard about the cursor moved from code. It accounts for the single updating
  // line in the log below; typing adds none.
  edit->updateKeyboard();
  keyboard->type("b");
  EXPECT_EQ(edit->getText(), "abc");
  EXPECT_EQ(edit->getCursor(), 2);
  EXPECT_EQ(keyboard->cursor, 2) << "read back";
  // The editor is multi-line, so Enter inserts a line feed here, whereas it ends the editing of a
  // one-line field.
  keyboard->type(kGuiKeyEnter);
  keyboard->type(127);
  keyboard->type(200);
  keyboard->type(9);
  EXPECT_EQ(edit->getText(), "ab\nc") << "a line feed; Delete, high and control bytes swallowed";
  keyboard->type(kGuiKeyBackspace);
  keyboard->type(kGuiKeyBackspace);
  EXPECT_EQ(edit->getText(), "ac");
  EXPECT_EQ(edit->getCursor(), 1);
  // No updateKeyboard follows this time. Backspace still finds nothing to remove, so the keyboard
  // asks the editor for its cursor when a key arrives.
  edit->setCursor(0);
  keyboard->type(kGuiKeyBackspace);
  EXPECT_EQ(edit->getText(), "ac") << "nothing before the cursor";
  EXPECT_TRUE(keyboard->type(kGuiKeyEscape));
  EXPECT_EQ(root->getFocused(), nullptr);
  EXPECT_FALSE(keyboard->isShown());
  EXPECT_FALSE(keyboard->type('x')) << "without a target the byte goes on to the key path";
  EXPECT_EQ(keyboard->lines, (std::vector<std::string>{"[showing keyboard popup...]", "[...updating keyboard popup...]",
                                                       "[...hiding keyboard popup]"}));
  // With no target left, hiding is unexpected and is logged as such instead of as a second hiding
  // line.
  keyboard->show(nullptr);
  EXPECT_EQ(keyboard->lines.back(), "[unexpected guiKeyboard(NULL)]");
}

TEST_F(DesktopKeyboard, LetsGoOfAnEditorMadeReadOnlyWhileFocused) {
  setText("ab");
  edit->takeFocus();
  ASSERT_TRUE(keyboard->isShown());
  // From here on getKeyboardInterface answers null, so hiding must not depend on the editor still
  // offering an interface when it loses the focus.
  edit->editable = false;
  edit->resignFocus();
  EXPECT_FALSE(keyboard->isShown()) << "the keyboard must not keep the editor";
  EXPECT_EQ(keyboard->lines.back(), "[...hiding keyboard popup]");
  edit->takeFocus();
  edit->resignFocus();
  EXPECT_EQ(keyboard->lines.size(), 2u) << "a read-only editor neither shows nor hides the keyboard";
}

// The second character occupies bytes 1 and 2; both must go, or an invalid UTF-8 byte would stay
// in the text.
TEST_F(DesktopKeyboard, BackspaceRemovesAWholeCharacterFromAnEditor) {
  setText("x\xc3\xa9");  // x, é
  edit->takeFocus();
  edit->setCursor(3);
  keyboard->type(kGuiKeyBackspace);
  EXPECT_EQ(edit->getText(), "x");
  EXPECT_EQ(edit->getCursor(), 1);
}

// A one-line text control whose cursor counts characters.
class CharacterField : public GUIKeyboardInterface {
 public:
  std::string getText() override { return text; }
  int getMaxLength() override { return 0; }
  // Makes Enter finish the editing rather than add a line feed.
  bool isMultiLine() override { return false; }
  // Leaves the cursor alone, so whoever changes the text must also call setCursor.
  void setText(const std::string& t) override {
    text = t;
    calls.push_back("setText " + t);
  }
  // Counted in characters, while the keyboard inserts into a string of bytes and has to convert in
  // both directions.
  int getCursor() override { return characters; }
  void setCursor(int c) override {
    characters = c;
    calls.push_back("setCursor " + std::to_string(c));
  }
  void finishEditing() override { calls.push_back("finishEditing"); }
  std::string getTitle() override { return {}; }
  uint32_t getBackgroundColor() override { return 0; }
  uint32_t getTextColor() override { return 0; }

  std::string text;
  int characters = 0;
  std::vector<std::string> calls;
};

// Character 1 lies at byte 2, so x goes between the two letters and the cursor becomes 2. Two
// Backspaces then remove x and the two-byte letter before it, leaving one letter with the cursor
// at 0.
TEST_F(DesktopKeyboard, ConvertsAOneLineFieldsCharacterCursor) {
  CharacterField field;
  field.text = "\xc3\xa9\xc3\xa9";  // é é: 4 bytes, 2 characters
  field.characters = 1;
  keyboard->show(&field);
  keyboard->type("x");
  EXPECT_EQ(field.text, "\xc3\xa9x\xc3\xa9") << "inserted after the first character, not its first byte";
  EXPECT_EQ(field.characters, 2);
  keyboard->type(kGuiKeyBackspace);
  keyboard->type(kGuiKeyBackspace);
  EXPECT_EQ(field.text, "\xc3\xa9");
  EXPECT_EQ(field.characters, 0);
  field.characters = 9;  // past the end counts as the end
  keyboard->type("!");
  EXPECT_EQ(field.text, "\xc3\xa9!");
  EXPECT_EQ(field.characters, 2);
  // Dropping the earlier calls lets the comparison below show that Enter neither changes the text
  // nor moves the cursor.
  field.calls.clear();
  keyboard->type(kGuiKeyEnter);
  EXPECT_EQ(field.calls, (std::vector<std::string>{"finishEditing"})) << "Enter ends a one-line field";
  // The field is a local that dies before TearDown destroys the keyboard, so the keyboard has to
  // let go of it here.
  keyboard->show(nullptr);
}

// A focused editor at (10, 10) of a window-sized root, drawn into the cleared window.
class TextEditDrawing : public guitest::OnWindow<TextEdit> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    edit->setRect(10, 10, 108, 40);
  }
};

TEST_F(TextEditDrawing, AFocusedEditorsCursorBlinks) {
  edit->setText("ab");
  edit->setCursor(2);
  // The bar starts at 10 + 4 + 20 = 34 and is 4 wide, so x 35 lies inside it, and y 16 is the
  // middle of the first row.
  const int x = 10 + int(kMargin) + 20 + 1, y = 10 + kRow / 2;  // inside the bar behind "ab"
  root->draw();
  EXPECT_NE(WindowDrawing::colourAt(x, y), 0x00ff00u) << "no cursor without the focus";
  edit->takeFocus();
  // Cleared before each further draw, so that a cursor from the previous frame cannot be taken for
  // one just drawn.
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  EXPECT_EQ(WindowDrawing::colourAt(x, y), 0x00ff00u) << "present at first";
  // No input arrives while the cursor blinks, so the drawing itself has to ask for another frame
  // or the bar would freeze.
  EXPECT_TRUE(edit->dirty || root->dirty) << "a blinking cursor asks for the next frames";
  setTime(100.5);
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  EXPECT_NE(WindowDrawing::colourAt(x, y), 0x00ff00u) << "absent half a second later";
  setTime(101.1);
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  EXPECT_EQ(WindowDrawing::colourAt(x, y), 0x00ff00u) << "back in the next second";
}

// The editor is destroyed while its click handler still tracks a touch. The end that follows must
// not reach it, and the root must not keep the touch. After removeChild the edit pointer dangles,
// so the checks ask the root alone.
TEST_F(TextEdit, GoesAwayWithAFingerDownOnItsText) {
  setText("a\nb");
  begin(1, 10, 15);
  ASSERT_NE(edit->clickHandler->tracked, nullptr);
  root->removeChild(edit);  // the last reference
  end(1, 10, 15);
  EXPECT_TRUE(root->getChildren().empty());
  EXPECT_EQ(root->touchCount(), 0);
}

}  // namespace
