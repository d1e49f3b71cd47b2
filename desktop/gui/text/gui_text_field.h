// desktop/gui/text/gui_text_field.h - GUITextField, a one-line text input with a background image and a blinking caret.
//
// The text is UTF-8 and the caret a byte offset into it that always stands
// on a character start: Left, Right and Backspace step over whole
// characters (clusters, as the font draws them). The on-screen keyboard
// edits the field through its GKI object, which counts the cursor in
// characters instead. Touches place the caret and take the focus; typing
// runs no callback, the keyboard's changes run changeCallback with value1 =
// the tag, focus changes focusCallback with value1 = the tag in the low 32
// bits and 1 (gained) or 0 (lost) in the high 32. Both get the field as the
// object, at once with immediateCallbacks, else at the next redraw.
//
// The caret and the touches are measured from where the text is drawn, so
// they line up for every alignment. Drawing is cut at the field's bounds; a
// text wider than the field scrolls sideways so the caret stays inside.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/text/gui_keyboard_interface.h"
#include <cstdint>
#include <string>

class SGFont;

class GUITextField : public GUIControl {
 public:
  // What the on-screen keyboard reads and changes; the cursor in characters.
  class GKI : public GUIKeyboardInterface {
   public:
    explicit GKI(GUITextField& field) : field(field) {}
    std::string getText() override { return field.text; }
    int getMaxLength() override { return field.maxLength; }
    bool isMultiLine() override { return false; }
    // Runs changeCallback when the text the field keeps changed.
    void setText(const std::string& text) override;
    int getCursor() override { return field.getCursor(); }
    void setCursor(int cursor) override { field.setCursor(cursor); }
    void finishEditing() override { field.resignFocus(); }
    std::string getTitle() override { return field.title; }
    // keyboardBackground, else the field's color, opaque; 0 when both are 0.
    uint32_t getBackgroundColor() override;
    uint32_t getTextColor() override { return field.color2 | OPAQUE; }

   private:
    static constexpr uint32_t OPAQUE = 0xff000000u;
    GUITextField& field;
  };

  static constexpr uint32_t CARET_COLOR = 0xFF00FF00;
  static constexpr float CARET_WIDTH = 2;

  GUITextField() { initChildren(); }
  ~GUITextField() override;

  // With maxLength > 0 the text is cut to at most maxLength bytes, ending on
  // a character boundary. Nothing happens when the result is the current text.
  void setText(const std::string& t);
  const std::string& getText() const { return text; }
  // The caret in characters before it.
  int getCursor() const;
  // To character n (at most the end).
  void setCursor(int n);
  // To byte b clamped to [0, length], moved back to the start of the character it falls in.
  void setCursorBytes(int b);
  // Bytes of the text that fit into width x (whole characters); 0 for x <= 0 or without a font.
  int indexAtX(float x);
  // The field's font, else the GUI's default; null when neither exists.
  SGFont* currentFont() const;

  void draw() override;
  void layoutChildren() override;
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  void focusLost() override;
  void focusGained() override;
  bool key(int code, int modifiers) override;
  bool canFocus() override { return focusable && editable; }
  GUIKeyboardInterface* getKeyboardInterface() override { return &gki; }

  std::string text;        // UTF-8
  int32_t cursor = 0;      // byte offset, on a character start
  bool caretDirty = true;  // the caret's rectangle is recomputed at the next draw
  GKI gki{*this};
  Vec2f touchStart{0, 0};  // field coordinates
  int32_t tag = 0;
  std::string title;                // shown by the on-screen keyboard
  uint32_t keyboardBackground = 0;  // ARGB offered to the on-screen keyboard, 0: the field's color
  GUIImage background;              // first child, fills the field; hidden until the owner sets an image
  GUIControl caret;                 // second child
  float margin = 2;
  bool shrinkToFit = false;
  bool editable = true;    // takes the focus and shows the caret
  int32_t maxLength = 0;   // bytes, 0: unlimited
  SGFont* font = nullptr;  // null: the GUI's default font
  int32_t hAlign = -1;     // -1 left, 0 centre, 1 right
  int32_t vAlign = 0;      // -1 top, 0 centre, 1 bottom
  int32_t scroll = 0;      // pixels the text is moved left to keep the caret inside
  GUICallbackRef focusCallback;
  GUICallbackRef changeCallback;

 private:
  std::string pendingCharacter;  // the UTF-8 bytes typed so far of an unfinished character

  void initChildren();
  // Stores a new caret byte offset (already valid); marks the caret and refreshes the keyboard.
  void moveCaret(int bytes);
  // Inserts one character's bytes at the caret unless the field would pass maxLength.
  void insertCharacter(const std::string& bytes);
  // Collects a typed character's UTF-8 bytes and inserts it once whole;
  // bytes that do not make a well-formed character are dropped.
  void typeUtf8Byte(unsigned char byte);
  void reportFocus(bool gained);
  // The text in color2, from the line top.
  void drawText(SGFont* f, float top);
  // x where the text starts in field coordinates, given the anchor, the font and the scroll.
  float textOrigin(SGFont* f) const;
  // The least change of scroll that shows the caret (caretOffset pixels into
  // the text) between the margins; 0 while the whole text fits.
  void scrollToCaret(SGFont* f, float caretOffset);
  float anchorX() const { return (getWidth() / 2 - margin) * static_cast<float>(hAlign + 1) + margin; }
  float lineTop(SGFont* f) const;
  // The caret in the touch's x, measured from the text's start.
  void placeCaretAtTouch(GUITouch* touch);
};
