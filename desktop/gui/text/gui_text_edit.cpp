// desktop/gui/text/gui_text_edit.cpp - the text editor's cursor arithmetic, editing by keys, taps and the on-screen keyboard, rows and drawing.
#include "desktop/gui/text/gui_text_edit.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/font/utf8_text.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kCursorColour = 0xff00ff00;
constexpr float kCursorWidth = 4;
constexpr float kCursorInitialHeight = 20;
constexpr uint32_t kOpaque = 0xff000000;
constexpr int kModifierShift = 1;
constexpr int kFirstTypedByte = 32;
constexpr int kDeleteKey = 127;  // invisible: typed, but never inserted
const std::string kBackspaceString(1, static_cast<char>(kGuiKeyBackspace));

bool isWheel(const GUITouch* touch) { return touch->event.type == GUIPointerEvent::MouseWheel; }
}  // namespace

GUITextEdit::GUITextEdit() : clickHandler(new ClickHandler(this)) {
  // The layout needs text before the first wrap, since layoutChildren skips a layout whose text is
  // null.
  layout.setText("", nullptr, 0);  // the empty text: one empty line once a layout wraps it
  // The table asks this same object for its rows, through count and cell.
  setCellHandler(this);
  noFocusDescend = true;
  cursor = new GUIControl;
  cursor->color = kCursorColour;
  cursor->setRect(0, 0, kCursorWidth, kCursorInitialHeight);
  content->addChild(cursor);
  content->addChild(clickHandler);
  clickHandler->anchored = true;
  for (int i = 0; i < 4; i++) clickHandler->anchorOffset[i] = 0;
  clickHandler->anchorFactor[0] = clickHandler->anchorFactor[1] = 0;
  clickHandler->anchorFactor[2] = clickHandler->anchorFactor[3] = 1;
  content->laysOutChildren = true;
}

GUITextEdit::~GUITextEdit() {
  // The handler is reference-counted and may outlive the editor, and its touch methods test owner
  // before using it. Clearing owner therefore comes before the references are dropped.
  clickHandler->owner = nullptr;
  clickHandler->removeFromParent();
  clickHandler->decref();
  cursor->removeFromParent();
  cursor->decref();
  layout.clear();
  // The handler part goes before the table's, which still cancels touches.
  handler = nullptr;
}

SGFont* GUITextEdit::currentFont() const { return font ? font : defaultGuiFont; }

// --- text and cursor ---

void GUITextEdit::setText(const std::string& text) {
  // The order counts: the layout takes the text first, textBytes is measured on the layout's copy,
  // and only then does reload rebuild the rows from the new lines. Passing a C string means the
  // text ends at its first zero byte.
  layout.setText(text.c_str(), currentFont(), wrapWidth());
  textBytes = static_cast<int>(std::strlen(layout.text));
  reload();
  cursorRow = cursorColumn = cursorOffset = 0;
  // The next layout sizes the content to the new rows, which clamps the position again.
  scrollTo(false, nullptr, getContentPosition(), 0);
  barsShownUntil = guiTime() + 3 * guiFadeTime;
}

std::string GUITextEdit::getText() { return layout.text ? std::string(layout.text, size_t(textBytes)) : std::string(); }

// Steps back over continuation bytes; the text's end is a valid place too. In "aé", whose é takes
// bytes 1 and 2, offset 2 becomes 1 while 3, the end, stays.
int GUITextEdit::characterStart(int offset) const {
  while (offset > 0 && offset < textBytes && !isCharStart(static_cast<unsigned char>(layout.text[offset]))) offset--;
  return offset;
}

// One byte back lands on the last byte of the preceding character, and characterStart finds its
// first: in "aé" 3 goes to 2 and then to 1.
int GUITextEdit::previousCharacter(int offset) const { return offset <= 0 ? 0 : characterStart(offset - 1); }

int GUITextEdit::nextCharacter(int offset) const {
  if (offset >= textBytes) return textBytes;
  offset++;
  while (offset < textBytes && !isCharStart(static_cast<unsigned char>(layout.text[offset]))) offset++;
  return offset;
}

void GUITextEdit::setCursor(int offset) {
  offset = characterStart(std::clamp(offset, 0, textBytes));
  const RowColumn place = rowColumnOf(offset);
  cursorOffset = offset;
  // With no lines yet there is no row to show. The offset is still stored, and layoutChildren
  // derives the row and column from it after the next wrap.
  if (place.row >= 0) {
    cursorRow = place.row;
    cursorColumn = place.column;
    scrollToRow(place.row, true, false);
  }
  // The bar itself is moved in layoutChildren, so a new cursor place needs a layout to become
  // visible.
  setNeedsLayout();
}

// The row is kept rather than recomputed from the offset, because where a line breaks without
// dropping a byte, the end of one row and the start of the next are the same offset. A line
// starting at byte 10 with 5 bytes turns column 9 into offset 15.
void GUITextEdit::setCursorRowColumn(int row, int column) {
  cursorRow = row;
  cursorColumn = column;
  const int lines = count();
  int offset = 0;
  if (row >= lines) {
    offset = textBytes;
  } else if (lines > 0) {
    const GUITextLayout::Line& line = layout.lines[size_t(std::max(row, 0))];
    offset = int(line.start - layout.text) + std::clamp(column, 0, int(line.length));
  }
  cursorOffset = characterStart(offset);
  scrollToRow(std::max(row, 0), true, false);
  setNeedsLayout();
}

// The first line that fits wins, so an offset shared by two rows belongs to the upper one. In
// "ab\ncd" offset 2 is row 0, column 2, and offset 3, just after the line feed, is row 1, column
// 0.
GUITextEdit::RowColumn GUITextEdit::rowColumnOf(int offset) const {
  const int p = std::clamp(offset, 0, textBytes);
  if (layout.lines.empty()) return {-1, 0};
  for (size_t i = 0; i < layout.lines.size(); i++) {
    const GUITextLayout::Line& line = layout.lines[i];
    const int start = int(line.start - layout.text), end = start + int(line.length);
    if (start <= p && p <= end) return {int(i), p - start};
    if (p > 0 && layout.text[p - 1] == '\n' && p == end + 1) return {int(i) + 1, 0};
  }
  // Reached when the offset lies on bytes that no line holds and no line feed explains; the end of
  // the last line stands in.
  return {int(layout.lines.size()) - 1, int(layout.lines.back().length)};
}

// The horizontal place is the measured width of the line's bytes before the column. With margin 4,
// rows of 20 and 30 pixels of text before it, a cursor in row 2 is at (34, 40).
Vec2f GUITextEdit::cursorPoint(int row, int column) {
  const int lines = count();
  if (lines == 0 || row < 0) return {0, 0};
  const float rh = float(rowPixels());
  if (row >= lines) return {0, float(lines) * rh};
  const GUITextLayout::Line& line = layout.lines[size_t(row)];
  const int bytes = std::clamp(column, 0, int(line.length));
  SGFont* f = currentFont();
  const int width = f && bytes > 0 ? f->textWidth(line.start, bytes) : 0;
  return {margin + float(width), float(row) * rh};
}

// With clamp, a point outside the text is pulled to the nearest end: above gives the text's start,
// below its end, left of a line that line's start. Without clamp these are misses, and place is
// left unwritten.
bool GUITextEdit::hitPosition(const Vec2f& point, bool clamp, RowColumn* place) {
  if (point.y < 0) {
    if (clamp) *place = {0, 0};
    return clamp;
  }
  const int rh = rowPixels();
  const int row = int(point.y / float(rh));
  if (row >= count()) {
    if (clamp) *place = rowColumnOf(textBytes);
    return clamp;
  }
  const int dx = int(point.x - margin);
  if (dx < 0) {
    if (clamp) *place = {row, 0};
    return clamp;
  }
  const GUITextLayout::Line& line = layout.lines[size_t(row)];
  int fit = 0, width = 0;
  if (SGFont* f = currentFont()) {
    // The argument works both ways: it goes in as the pixel limit and comes back as the number of
    // bytes that fit.
    fit = dx;
    width = f->textWidth(line.start, int(line.length), &fit);  // stops before the character under dx
  }
  if (!clamp && fit == int(line.length) && width + rh < dx) return false;
  *place = {row, fit};
  return true;
}

// --- editing ---

bool GUITextEdit::insertText(const std::string& s) {
  if (s.empty()) return false;
  // Taken before the edit, because both branches pass the whole new text through setText, which
  // puts the cursor back to 0.
  const int at = cursorOffset;
  std::string text = getText();
  if (s == kBackspaceString) {
    if (at == 0) return false;
    const int from = previousCharacter(at);
    text.erase(size_t(from), size_t(at - from));
    setText(text);
    setCursor(from);
    return true;
  }
  text.insert(size_t(at), s);
  setText(text);
  setCursor(at + int(s.size()));
  return true;
}

bool GUITextEdit::moveCursorByKey(int key) {
  if (key == kGuiKeyLeft || key == kGuiKeyRight) {
    const int before = cursorOffset;
    setCursor(key == kGuiKeyLeft ? previousCharacter(before) : nextCharacter(before));
    if (cursorOffset == before) return false;
  } else if (key == kGuiKeyUp || key == kGuiKeyDown) {
    // Vertical moves go through pixels, so the cursor lands under or over its present x even where
    // the characters differ in width. With rows of 20, row 3 starts at 60: Up probes 50, in row 2,
    // and Down probes 90, in row 4.
    Vec2f p = cursorPoint(cursorRow, cursorColumn);
    p.y += float(rowPixels()) * (key == kGuiKeyUp ? -0.5f : 1.5f);  // the middle of the row above or below
    RowColumn place;
    // Clamping makes Up in the first row go to the text's start and Down in the last row to its
    // end. Already being there counts as no move, and key then passes the key on to the table.
    hitPosition(p, true, &place);
    if (place == RowColumn{cursorRow, cursorColumn}) return false;
    setCursorRowColumn(place.row, place.column);
  } else {
    return false;
  }
  reportCursor();
  return true;
}

void GUITextEdit::reportCursor() { guiCallLater(cursorCallback, GUICallbackArg(this, 0, 0), 0); }

void GUITextEdit::clickAt(const Vec2f& point) {
  RowColumn place;
  hitPosition(point, true, &place);
  // The row that was hit is passed on, not an offset, so a tap at the start of a wrapped row stays
  // in that row.
  setCursorRowColumn(place.row, place.column);
  reportCursor();
  if (editable && !focusRoot) {
    takeFocus();
    invalidate();
  }
}

// A key that changes nothing, such as Backspace at the start of the text or an arrow at its edge,
// falls through to the table's own handling. Typed characters are codes 32 to 126, with or without
// Shift.
bool GUITextEdit::key(int code, int modifiers) {
  if (modifiers == 0) {
    switch (code) {
      case kGuiKeyBackspace:
        if (editable && insertText(kBackspaceString)) return true;
        break;
      case kGuiKeyEnter:
        if (editable && insertText("\n")) return true;
        break;
      case kGuiKeyLeft:
      case kGuiKeyUp:
      case kGuiKeyRight:
      case kGuiKeyDown:
        if ((editable || selectable) && moveCursorByKey(code)) return true;
        break;
      default:
        break;
    }
  }
  if (editable && (modifiers == 0 || modifiers == kModifierShift) && code >= kFirstTypedByte && code < kDeleteKey)
    return insertText(std::string(1, static_cast<char>(code)));
  return GUITable::key(code, modifiers);
}

GUIKeyboardInterface* GUITextEdit::getKeyboardInterface() {
  return editable ? static_cast<GUIKeyboardInterface*>(this) : nullptr;
}

uint32_t GUITextEdit::getBackgroundColor() {
  if (keyboardBackgroundColor) return keyboardBackgroundColor | kOpaque;
  return color ? color | kOpaque : 0;
}

uint32_t GUITextEdit::getTextColor() { return color2 | kOpaque; }

// --- focus, touches, layout, drawing ---

void GUITextEdit::reportFocus(bool gained) {
  guiCallOrSchedule(focusCallback, GUICallbackArg(this, gained ? 1 : 0, 0), immediateCallbacks);
}

void GUITextEdit::focusGained() {
  // Remembered because editable may change while the editor has the focus; focusLost compares the
  // two to decide whether to put the keyboard away itself.
  keyboardAttached = editable;  // the root hands the keyboard our interface next
  reportFocus(true);
  setNeedsLayout();
  invalidate();
}

void GUITextEdit::focusLost() {
  // Made read-only while focused: the root no longer sees an interface to take the keyboard from.
  if (keyboardAttached && !editable) guiShowKeyboard(nullptr);
  keyboardAttached = false;
  reportFocus(false);
  invalidate();
}

void GUITextEdit::touchBegan(GUITouch* touch) {
  if (!isWheel(touch)) {
    if (editable) {
      // Enclosing scroll areas let go: a drag on an editable text belongs to it.
      touch->cancelReceivers(this);
    } else if (selectable) {
      RowColumn place;
      // On a read-only selectable text, a touch that misses the text ends here and reaches neither
      // the table nor the click handler.
      if (!hitPosition(content->convertPoint(touch->position(), nullptr), false, &place)) return;
    }
  }
  GUITable::touchBegan(touch);
  // The tracked test keeps the handler from being started again when it has already taken a touch.
  if (directClick && !clickHandler->tracked) clickHandler->touchBegan(touch);
}

void GUITextEdit::layoutChildren() {
  SGFont* f = currentFont();
  const int w = wrapWidth();
  const int lineHeight = f ? f->cellHeight : 0;
  // Changes of height alone need no new wrap. fontLineHeight starts at 0, so the first layout with
  // a font wraps the text even if the width happens to match.
  if (layout.text && (w != layout.width || lineHeight != fontLineHeight)) {
    fontLineHeight = lineHeight;
    layout.layout(f, w);
    reload();
    // The byte offset survives a rewrap, while row and column do not, so they are derived from it
    // again.
    const RowColumn place = rowColumnOf(cursorOffset);
    cursorRow = place.row;
    cursorColumn = place.column;
  }
  // The rows are laid out after the rewrap, so they match the new lines; the bar follows last,
  // from the refreshed row and column.
  GUITable::layoutChildren();
  const Vec2f p = cursorPoint(cursorRow, cursorColumn);
  cursor->setRect(p.x, p.y, kCursorWidth, float(rowPixels()));
}

void GUITextEdit::draw() {
  const bool shown = (editable && focusRoot) || selectable;
  // Set before the table draws, so this frame already shows the right blink phase.
  cursor->setVisible(shown && guiBlinkPhase());
  GUITable::draw();
  // Blinking needs the next frames.
  if (shown) invalidate();
}

GUIControl* GUITextEdit::cell(GUIControl* reusable, int index, GUICellBased*) {
  // Every cell handed back is one of the labels made here.
  GUILabel* label = static_cast<GUILabel*>(reusable);
  // Font, margins and colour are given once, when the label is made; a reused label gets just its
  // text and visibility.
  if (!label) {
    label = new GUILabel;
    label->font = font;
    label->marginLeft = label->marginTop = label->marginRight = label->marginBottom = margin;
    label->color2 = color2;
  }
  std::string line;
  if (index >= 0 && index < count()) {
    const GUITextLayout::Line& l = layout.lines[size_t(index)];
    line.assign(l.start, size_t(l.length));
  }
  label->setText(line, false);
  label->setVisible(!cellsHidden);
  return label;
}

void GUITextEdit::setCellsHidden(bool hidden) {
  cellsHidden = hidden;
  // Slots without a built row are null. Rows built later take the flag in cell.
  for (GUIControl* c : cells)
    if (c) c->setVisible(!hidden);
}

// --- the click handler ---

void GUITextEdit::ClickHandler::touchBegan(GUITouch* touch) {
  if (!owner || (!owner->editable && !owner->selectable)) return;
  // One touch is followed at a time; further touches and the wheel do not replace it.
  if (!tracked && !isWheel(touch)) {
    tracked = touch;
    start = touch->position();
    touch->addReceiver(this);
  }
  GUIControl::touchBegan(touch);
}

void GUITextEdit::ClickHandler::touchMoved(GUITouch* touch) {
  if (touch != tracked || !owner) return;
  // The allowance is one row height: with rows of 20, a finger on a read-only text may wander 20
  // pixels and still count as a tap.
  const Vec2f p = touch->position();
  // A drag on a read-only text scrolls instead of placing the cursor.
  if (!owner->editable && distance(p, start) > float(owner->rowPixels())) {
    // Once forgotten, the touch fails the test in touchEnded and places no cursor.
    tracked = nullptr;
    releaseTouch(touch);
  }
}

void GUITextEdit::ClickHandler::touchEnded(GUITouch* touch) {
  if (touch != tracked) return;
  tracked = nullptr;
  // The handler covers the whole content, so its own coordinates serve as the content coordinates
  // clickAt expects.
  if (owner) owner->clickAt(convertPoint(touch->position(), nullptr));
}

void GUITextEdit::ClickHandler::touchCancelled(GUITouch* touch) {
  if (touch == tracked) tracked = nullptr;
}
