// fuzz/desktop/gui/text/text_edit_fuzz.cpp - any text edited by any keys, taps and cursor moves: the cursor stays inside the text on a character start and valid UTF-8 stays valid.
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/text/gui_text_edit.h"
#include "desktop/render/font/utf8_text.h"
#include "fuzz/desktop/gui/stepped_font.h"
#include "fuzz/fuzz_support.h"
#include <cstdlib>
#include <string>

namespace {

// Input: width byte, flags byte, text up to a byte 1, then one operation per byte.
constexpr uint8_t kTextEnd = 1;
constexpr uint8_t kArrowFirst = 0xf0;  // 0xf0 to 0xf3: Left, Up, Right, Down
constexpr uint8_t kTap = 0xf4;         // then x and y bytes
constexpr uint8_t kSetCursor = 0xf5;   // then one byte of offset
constexpr uint8_t kShiftNext = 0xf6;   // the next key with Shift
constexpr uint8_t kFlagEditable = 1, kFlagSelectable = 2;

bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; k++)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

void check(GUITextEdit* edit, bool wasValid) {
  const std::string text = edit->getText();
  const int c = edit->getCursor();
  if (int(text.size()) != edit->textLength() || c < 0 || c > int(text.size())) std::abort();
  if (c > 0 && c < int(text.size()) && !isCharStart(static_cast<unsigned char>(text[size_t(c)]))) std::abort();
  if (wasValid && !validUtf8(text)) std::abort();
  const GUITextEdit::RowColumn place = edit->rowColumnOf(c);
  if (place.row < -1 || place.row > edit->count() || place.column < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  if (size < 2) return 0;
  auto* edit = new GUITextEdit;
  edit->font = fuzzfont::steppedFont();
  edit->setRowHeight(1 + data[0] % 16);
  edit->setRect(0, 0, float(data[0]), 60);
  edit->editable = data[1] & kFlagEditable;
  edit->selectable = data[1] & kFlagSelectable;
  size_t i = 2;
  std::string text;
  while (i < size && data[i] != kTextEnd) text += char(data[i++]);
  i++;
  edit->setText(text);
  edit->layoutIfNeeded();
  const bool valid = validUtf8(edit->getText());
  int modifiers = 0;
  for (; i < size; i++) {
    const uint8_t b = data[i];
    if (b >= kArrowFirst && b < kArrowFirst + 4) {
      edit->key(kGuiKeyLeft + (b - kArrowFirst), modifiers);
    } else if (b == kTap && i + 2 < size) {
      edit->clickAt({float(data[i + 1]) - 8, float(data[i + 2]) - 8});
      i += 2;
    } else if (b == kSetCursor && i + 1 < size) {
      edit->setCursor(int(data[++i]) - 8);
    } else if (b == kShiftNext) {
      modifiers = 1;
      continue;
    } else {
      edit->key(b, modifiers);
    }
    modifiers = 0;
    edit->layoutIfNeeded();
    check(edit, valid);
  }
  edit->decref();
  return 0;
}
