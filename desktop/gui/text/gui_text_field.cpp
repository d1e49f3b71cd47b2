// desktop/gui/text/gui_text_field.cpp - the text field's editing keys, caret placement by touch, focus reports and drawing.
#include "desktop/gui/text/gui_text_field.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/font/utf8_text.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t ALPHA_MASK = 0xff000000u;
constexpr int SHIFT = 1;

// The start of the character (cluster) that holds byte b; b itself when one starts there.
int characterStartAtOrBefore(const std::string& s, int b) {
  const char* t = s.c_str();
  char sequence[CLUSTER_BUFFER];
  int start = 0;
  for (const char* p = t;;) {
    const int here = static_cast<int>(p - t);
    if (here > b) break;
    start = here;
    if (!*p) break;
    nextCluster(p, sequence);
  }
  return start;
}

// The byte after the character that starts at b.
int characterEnd(const std::string& s, int b) {
  const char* p = s.c_str() + b;
  char sequence[CLUSTER_BUFFER];
  nextCluster(p, sequence);
  return static_cast<int>(p - s.c_str());
}

}  // namespace

// --- keyboard interface ---

void GUITextField::GKI::setText(const std::string& t) {
  // The texts are compared after the call because setText may shorten the new text or find it
  // equal to the old one. The change callback thus reports real changes, and setText on the field
  // itself raises none.
  const std::string before = field.text;
  field.setText(t);
  if (field.text != before)
    guiCallOrSchedule(field.changeCallback, GUICallbackArg(&field, field.tag), field.immediateCallbacks);
}

uint32_t GUITextField::GKI::getBackgroundColor() {
  if (field.keyboardBackground != 0) return field.keyboardBackground | OPAQUE;
  if (field.color != 0) return field.color | OPAQUE;
  return 0;
}

// --- the field ---

void GUITextField::initChildren() {
  laysOutChildren = true;
  background.anchored = true;
  background.setVisible(false);
  caret.color = CARET_COLOR;
  // The height stays 0 until draw knows the font and sets the caret's full rectangle.
  caret.setRect(0, 0, CARET_WIDTH, 0);
  caret.setVisible(false);
  addChild(&background);
  addChild(&caret);
}

// The embedded children go before the base would release them.
GUITextField::~GUITextField() { removeAllChildren(); }

SGFont* GUITextField::currentFont() const { return font ? font : defaultGuiFont; }

void GUITextField::setText(const std::string& t) {
  std::string s = t;
  // maxLength counts bytes, not characters. The cut comes before the comparison, so an overlong
  // text that shortens to the present one changes nothing and leaves the keyboard alone.
  if (maxLength > 0 && static_cast<int>(s.size()) > maxLength)
    s.resize(static_cast<size_t>(utf8CutLength(s.c_str(), maxLength)));
  if (s == text) return;
  text = std::move(s);
  // The caret keeps its byte offset where it can: at 5 it goes to 3 if the new text has 3 bytes,
  // and it moves back if it would stand inside a character.
  cursor = characterStartAtOrBefore(text, std::clamp(cursor, 0, static_cast<int>(text.size())));
  caretDirty = true;
  invalidate();
  updateKeyboard();
}

int GUITextField::getCursor() const { return utf8Length(text.c_str(), cursor); }

void GUITextField::setCursor(int n) {
  const int b = skipClusters(text.c_str(), std::max(n, 0));
  if (b != cursor) moveCaret(b);
}

void GUITextField::setCursorBytes(int b) {
  const int valid = characterStartAtOrBefore(text, std::clamp(b, 0, static_cast<int>(text.size())));
  if (valid != cursor) moveCaret(valid);
}

// The offset is taken unchecked, so callers pass the start of a character or the text's end. The
// caret's rectangle and the scroll follow at the next draw, through caretDirty.
void GUITextField::moveCaret(int bytes) {
  cursor = bytes;
  caretDirty = true;
  invalidate();
  updateKeyboard();
}

int GUITextField::indexAtX(float x) {
  SGFont* f = currentFont();
  if (x <= 0 || !f) return 0;
  // Goes in as a width in pixels and comes back as the number of bytes that fit into it.
  int limit = static_cast<int>(x);
  f->textWidth(text.c_str(), static_cast<int>(text.size()), &limit);
  return limit;
}

// The left edge of the text in the field, scroll included; touches and the caret are both measured
// from it. With the anchor at 100.6, no scroll and a text 51 wide, centred text starts at 100 - 25
// = 75 and right-aligned text at 49.
float GUITextField::textOrigin(SGFont* f) const {
  const float x = anchorX() - static_cast<float>(scroll);
  if (hAlign < 0) return x;
  // As the font places aligned text: from the whole-pixel anchor.
  const int w = f->textWidth(text.c_str(), static_cast<int>(text.size()));
  return static_cast<float>(static_cast<int>(anchorX()) - scroll - (hAlign == 0 ? w / 2 : w));
}

void GUITextField::scrollToCaret(SGFont* f, float caretOffset) {
  const float left = margin, right = getWidth() - margin;
  const float w = static_cast<float>(f->textWidth(text.c_str(), static_cast<int>(text.size())));
  // A squeezed text is never wider than the field.
  if (shrinkToFit || w <= right - left) {
    scroll = 0;
    return;
  }
  // textOrigin has the present scroll taken off; adding it back gives the place the text would
  // have unscrolled.
  const float unscrolled = textOrigin(f) + static_cast<float>(scroll);
  const float caretX = unscrolled + caretOffset;
  float s = static_cast<float>(scroll);
  // Scrolls just far enough to show the caret. With edges at 2 and 102 and a text 150 wide
  // starting at 2, a caret 120 into the text is at 122, so the scroll becomes 20. Moving back to
  // 10 puts it at 12, and the scroll drops to 10.
  if (caretX - s > right) s = caretX - right;
  if (caretX - s < left) s = caretX - left;
  // No empty room at either end while the text is wider than the field.
  s = std::clamp(s, unscrolled - left, unscrolled + w - right);
  scroll = static_cast<int32_t>(std::floor(s));
}

float GUITextField::lineTop(SGFont* f) const {
  const int lh = f->cellHeight;
  // Half the line height is taken in whole pixels: a line of 15 in a field 30 high starts at 15 -
  // 7 = 8.
  if (vAlign == 0) return getHeight() / 2 - static_cast<float>(lh / 2);
  if (vAlign > 0) return getHeight() - margin - static_cast<float>(lh);
  return margin;
}

void GUITextField::layoutChildren() {
  GUIControl::layoutChildren();
  // A new size moves the anchor and the visible edges, so the caret and scroll are worked out
  // again at the next draw.
  caretDirty = true;
}

// --- touches ---

void GUITextField::placeCaretAtTouch(GUITouch* touch) {
  SGFont* f = currentFont();
  if (!f) return;
  const Vec2f p = convertPoint(touch->position(), nullptr);
  // The touch is made relative to the text's left edge, so scroll and alignment are already
  // accounted for.
  const int b = std::min(indexAtX(p.x - textOrigin(f)), static_cast<int>(text.size()));
  if (b != cursor) moveCaret(b);
}

// One touch at a time; the wheel is ignored. With the focus, the caret jumps to the finger at once
// and follows it; without, it waits for touchEnded, since the touch may still turn into a scroll.
void GUITextField::touchBegan(GUITouch* touch) {
  if (touch->event.type == GUIPointerEvent::MouseWheel || !touches.empty()) return;
  touchStart = convertPoint(touch->position(), nullptr);
  touch->addReceiver(this);
  if (focusRoot) touchMoved(touch);
}

void GUITextField::touchMoved(GUITouch* touch) {
  if (!focusRoot) {
    // Not editing yet: a drag belongs to an enclosing scroll area.
    const Vec2f p = convertPoint(touch->position(), nullptr);
    if (distance(p, touchStart) > guiDragThreshold / 2) releaseTouch(touch);
    return;
  }
  placeCaretAtTouch(touch);
}

void GUITextField::touchEnded(GUITouch* touch) {
  // The caret is placed even in a read-only field; just the focus depends on editable.
  placeCaretAtTouch(touch);
  if (editable) takeFocus();
  invalidate();
}

void GUITextField::touchCancelled(GUITouch*) { resignFocus(); }

// --- focus ---

void GUITextField::reportFocus(bool gained) {
  // The tag fills the low 32 bits and the focus flag is bit 32. Going through uint32_t stops a
  // negative tag from spreading its sign over the flag: tag -1 with focus gained gives
  // 0x1ffffffff.
  const int64_t v = static_cast<int64_t>(static_cast<uint32_t>(tag)) | (static_cast<int64_t>(gained ? 1 : 0) << 32);
  guiCallOrSchedule(focusCallback, GUICallbackArg(this, v), immediateCallbacks);
}

void GUITextField::focusGained() {
  caretDirty = true;
  reportFocus(true);
  invalidate();
}

void GUITextField::focusLost() {
  // Otherwise the first bytes of a half-typed character could be completed by a byte typed after
  // the next focus.
  pendingCharacter.clear();
  caretDirty = true;
  reportFocus(false);
  invalidate();
}

// --- keys ---

void GUITextField::insertCharacter(const std::string& bytes) {
  // Full: the key is still used.
  if (maxLength > 0 && static_cast<int>(text.size() + bytes.size()) > maxLength) return;
  // The character goes in whole or not at all, so the limit cannot split it.
  text.insert(static_cast<size_t>(cursor), bytes);
  moveCaret(cursor + static_cast<int>(bytes.size()));
}

// Collects one character across several key calls. For é, the byte 0xC3 announces two bytes and
// waits; 0xA9 completes the pair, which is then inserted.
void GUITextField::typeUtf8Byte(unsigned char byte) {
  if (isCharStart(byte)) {
    pendingCharacter.assign(1, static_cast<char>(byte));  // a new lead drops a broken character
  } else {
    if (pendingCharacter.empty()) return;  // a stray continuation
    pendingCharacter += static_cast<char>(byte);
  }
  const int needed = utf8SequenceLength(static_cast<unsigned char>(pendingCharacter[0]));
  if (needed == 0) {
    pendingCharacter.clear();  // starts no character at all
    return;
  }
  if (static_cast<int>(pendingCharacter.size()) < needed) return;
  std::string character;
  // Empties the pending bytes before the check, so a malformed sequence is dropped rather than
  // carried into the next character.
  character.swap(pendingCharacter);
  const char* p = character.c_str();
  decodeUtf8(p);
  // Only a well-formed character goes in: the whole of it decodes.
  if (p == character.c_str() + character.size()) insertCharacter(character);
}

// Backspace counts as used even at the start of the text, whereas Left and Right at the ends are
// handed to the base class. Each edit ends in moveCaret, which asks for the redraw and updates the
// keyboard.
bool GUITextField::key(int code, int modifiers) {
  // The caret is public: bring it back into the text and off continuation bytes first.
  const int length = static_cast<int>(text.size());
  cursor = std::clamp(cursor, 0, length);
  while (cursor > 0 && !isCharStart(static_cast<unsigned char>(text[static_cast<size_t>(cursor)]))) cursor--;
  if (modifiers == 0) {
    switch (code) {
      case kGuiKeyBackspace:
        if (cursor > 0) {
          // The byte before the caret belongs to the preceding character, so its start bounds what
          // is erased: in "aé" at 3, bytes 1 and 2 go together.
          const int start = characterStartAtOrBefore(text, cursor - 1);
          text.erase(static_cast<size_t>(start), static_cast<size_t>(cursor - start));
          moveCaret(start);
        }
        return true;
      case kGuiKeyEnter:
        resignFocus();
        return true;
      case kGuiKeyLeft:
        if (cursor == 0) return GUIControl::key(code, modifiers);
        moveCaret(characterStartAtOrBefore(text, cursor - 1));
        return true;
      case kGuiKeyRight:
        if (cursor >= length) return GUIControl::key(code, modifiers);
        moveCaret(characterEnd(text, cursor));
        return true;
      case kGuiKeyHome:
        moveCaret(0);
        return true;
      case kGuiKeyEnd:
        moveCaret(length);
        return true;
      default:
        break;
    }
  }
  // 127 is the Delete key, not a character.
  if ((modifiers == 0 || modifiers == SHIFT) && code >= ' ' && code < 127) {
    // A plain character breaks off an unfinished multi-byte one.
    pendingCharacter.clear();
    insertCharacter(std::string(1, static_cast<char>(code)));
    return true;
  }
  // Other characters come as their UTF-8 bytes, one key each.
  if ((modifiers == 0 || modifiers == SHIFT) && code >= 128 && code <= 255) {
    typeUtf8Byte(static_cast<unsigned char>(code));
    return true;
  }
  return GUIControl::key(code, modifiers);
}

// --- drawing ---

void GUITextField::draw() {
  SGFont* f = currentFont();
  if (!f) {
    dirty = false;
    return;
  }
  const float top = lineTop(f);
  const bool editing = editable && focusRoot;
  caret.setVisible(editing && guiBlinkPhase());
  if (caretDirty) {
    const float before = std::trunc(static_cast<float>(f->textWidth(text.c_str(), cursor)));
    // Scrolling comes before the rectangle, because textOrigin depends on the scroll just chosen.
    scrollToCaret(f, before);
    // The caret is centred on the gap between characters: 40 pixels of text before it, an origin
    // of 2 and a width of 2 put its left edge at 41.
    caret.setRect(before + textOrigin(f) - caret.getWidth() / 2, top, caret.getWidth(),
                  static_cast<float>(f->cellHeight));
    caretDirty = false;
  }
  const Rectf cut = clipIntersect(localToScreenRect({0, 0, getWidth(), getHeight()}));
  if (cut.width <= 0 || cut.height <= 0) {
    dirty = false;
    return;
  }
  clipPush(cut);
  // The background and caret are children and are drawn here, before the text.
  GUIControl::draw();
  // Keeps the frames coming while the caret blinks.
  if (editing) invalidate();
  drawText(f, top);
  clipPop();
}

void GUITextField::drawText(SGFont* f, float top) {
  if ((color2 & ALPHA_MASK) == 0) return;
  int limit = 0;
  if (shrinkToFit) {
    const float inner = getWidth() - 2 * margin;
    // A width below 1 would truncate to 0, the limit passed when the text is not to be shrunk.
    if (inner < 1) return;
    limit = static_cast<int>(inner);
  }
  GLCTarget& gl = GLCTarget::instance();
  gl.color4ub(GLubyte(color2 >> 16), GLubyte(color2 >> 8), GLubyte(color2), GLubyte(color2 >> 24));
  gl.enable(GL_BLEND);
  // The font aligns the text from this whole-pixel anchor. textOrigin repeats the same arithmetic
  // for centred and right-aligned text, so a change here must be made there too, or the caret
  // drifts off the characters.
  f->drawText(text.c_str(), static_cast<int>(text.size()), static_cast<int>(anchorX()) - scroll,
              static_cast<int>(top) + f->baseline, hAlign, limit);
}
