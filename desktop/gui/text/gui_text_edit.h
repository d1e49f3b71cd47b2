// desktop/gui/text/gui_text_edit.h - GUITextEdit, a scrolling multi-line text editor: wrapped lines as table rows, a blinking cursor, keys and the on-screen keyboard.
//
// The editor is a table that is its own cell handler: row i is a single-line
// label holding line i of the text's layout, all rows the table's fixed row
// height, which is also the unit of all vertical cursor arithmetic. Lines
// point into the layout's copy of the text and need not touch: the line feed
// ending a line and the space eaten at a soft wrap belong to no line.
//
// The cursor is a byte offset into the text and always stands at the start
// of a UTF-8 character: Left, Right and Backspace step over whole
// characters, and offsets given from outside are moved back to the start of
// the character they fall in. cursorRow and cursorColumn are the same place
// as a row and a byte column, as last set. The place just after a final
// line feed is the row past the last line.
//
// A tap reaches the editor through its click handler, a transparent control
// over the whole content. Only an editable editor changes its text, from
// keys or from the on-screen keyboard (a read-only one answers no keyboard
// interface); a selectable one still shows its cursor and moves it by taps
// and arrow keys.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"
#include "desktop/gui/text/gui_keyboard_interface.h"
#include "desktop/gui/text/gui_text_layout.h"
#include <cstdint>
#include <string>

class SGFont;

class GUITextEdit : public GUITable, public GUICellHandler, public GUIKeyboardInterface {
 public:
  // A place in the text: row -1 when there are no lines.
  struct RowColumn {
    int row = 0, column = 0;
    bool operator==(const RowColumn&) const = default;
  };

  // Turns taps on the content into cursor placement.
  class ClickHandler : public GUIControl {
   public:
    explicit ClickHandler(GUITextEdit* owner) : owner(owner) {}
    void touchBegan(GUITouch* touch) override;
    void touchMoved(GUITouch* touch) override;
    void touchEnded(GUITouch* touch) override;
    void touchCancelled(GUITouch* touch) override;

    GUITextEdit* owner;
    GUITouch* tracked = nullptr;
    Vec2f start{0, 0};  // screen coordinates of the tracked touch's start
  };

  GUITextEdit();
  // Lets go of the cursor and the click handler, then of the text.
  ~GUITextEdit() override;

  // Copies and rewraps the text, reloads the rows, keeps the scroll position
  // (clamped) and shows the bars; the cursor goes to offset 0. No callback.
  void setText(const std::string& text) override;
  std::string getText() override;
  // Clamped to 0 … text length; scrolls the cursor's row into view. No callback.
  void setCursor(int offset) override;
  int getCursor() override { return cursorOffset; }
  int getMaxLength() override { return 0; }
  bool isMultiLine() override { return true; }
  void finishEditing() override { resignFocus(); }
  std::string getTitle() override { return title; }
  // keyboardBackgroundColor, else the control's color, made opaque; 0 when both are 0.
  uint32_t getBackgroundColor() override;
  uint32_t getTextColor() override;

  // row and column are kept as given; the offset is the row's line start plus
  // the column clamped to the line (row < 0: the first line; a row past the
  // last line: the text's end).
  void setCursorRowColumn(int row, int column);
  RowColumn rowColumnOf(int offset) const;
  // Content coordinates of the cursor's top left corner at that place.
  Vec2f cursorPoint(int row, int column);
  // The place under a point of the content; false for a miss (never with clamp).
  bool hitPosition(const Vec2f& point, bool clamp, RowColumn* place);
  // Inserts s at the cursor; the one-byte string of Backspace (8) deletes the
  // character before it instead. False when nothing changed.
  bool insertText(const std::string& s);
  // Left, Right, Up or Down; false when the cursor did not move.
  bool moveCursorByKey(int key);
  // Places the cursor at the point (content coordinates) and reports it; an
  // editable editor takes the focus.
  void clickAt(const Vec2f& point);
  // Built rows and rows built later are hidden while set.
  void setCellsHidden(bool hidden);
  // The editor's font, else the GUI's default; null when neither exists.
  SGFont* currentFont() const;
  int textLength() const { return textBytes; }

  void draw() override;
  void layoutChildren() override;
  void touchBegan(GUITouch* touch) override;
  void focusLost() override;
  void focusGained() override;
  bool key(int key, int modifiers) override;
  bool canFocus() override { return focusable; }
  // Null while the editor is not editable: a read-only text takes no keyboard input.
  GUIKeyboardInterface* getKeyboardInterface() override;
  // The scroll's own focus handling: the editor is one focus target, not a column of rows.
  void collectFocusCandidates(GUIFocusSearch* search) override { GUIScroll::collectFocusCandidates(search); }
  void scrollToControl(GUIControl* control) override { GUIScroll::scrollToControl(control); }
  bool handleFocusKey(GUIControl* control, int key, int modifiers) override {
    return GUIScroll::handleFocusKey(control, key, modifiers);
  }

  // As the handler of its own rows: one row per line.
  int count() override { return static_cast<int>(layout.lines.size()); }
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;

  GUITextLayout layout;
  SGFont* font = nullptr;  // null: the GUI's default font
  float margin = 4;        // left and right of the text, and around every row's text
  int fontLineHeight = 0;  // the font's line height when the text was last wrapped
  std::string title;       // caption for the on-screen keyboard
  uint32_t keyboardBackgroundColor = 0;  // ARGB for the on-screen keyboard, 0: the control's color
  bool editable = true;
  bool selectable = false;  // cursor shown and placed by taps although not editable
  int cursorRow = 0, cursorColumn = 0;
  int cursorOffset = 0;     // bytes
  bool directClick = false; // a touch the scroll has seen also goes straight to the click handler
  GUICallbackRef cursorCallback;  // a tap or an arrow key placed the cursor
  GUICallbackRef focusCallback;   // value1 1: focus gained, 0: lost
  GUIControl* cursor;             // the bar; a child of the content, the editor keeps a reference too
  ClickHandler* clickHandler;     // a child of the content; the editor keeps a reference too
  bool cellsHidden = false;

 private:
  int wrapWidth() const { return static_cast<int>(getWidth() - 2 * margin); }
  int rowPixels() const { return defaultRowHeight > 0 ? defaultRowHeight : 1; }
  // The start of the character holding the byte at offset (0 … text length).
  int characterStart(int offset) const;
  int previousCharacter(int offset) const;
  int nextCharacter(int offset) const;
  void reportCursor();
  void reportFocus(bool gained);

  int textBytes = 0;
  bool keyboardAttached = false;  // the on-screen keyboard was handed this editor at its focus
};
