// fuzz/desktop/gui/text/text_field_fuzz.cpp - any text and any key sequence typed into a text field: the caret never splits a code point, the length limit holds and valid UTF-8 stays valid.
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/font/utf8_text.h"
#include "fuzz/fuzz_support.h"
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Well-formed UTF-8 as the decoder reads it: every character decodes whole
// (no overlong form, surrogate or value past U+10FFFF).
bool validUtf8(const std::string& s) {
  for (const char* p = s.c_str(); p < s.c_str() + s.size();) {
    const int n = utf8SequenceLength(static_cast<unsigned char>(*p));
    const char* q = p;
    decodeUtf8(q);
    if (n == 0 || q - p != n) return false;
    p = q;
  }
  return true;
}

// A key from one byte: the editing keys, Enter, Delete, or the byte as typed (UTF-8 bytes from 128 on).
void press(GUITextField& field, uint8_t byte) {
  static const int special[] = {kGuiKeyLeft, kGuiKeyRight, kGuiKeyBackspace, kGuiKeyEnter,
                                127,         kGuiKeyUp,    kGuiKeyHome,      kGuiKeyEnd};
  if (byte < 8) {
    field.key(special[byte], 0);
    return;
  }
  field.key(byte, 0);
}

}  // namespace

// Input: the length limit, how many bytes of text follow, the text, then one key per byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  if (size < 2) return 0;
  const int maxLength = data[0] % 16;
  const size_t textBytes = std::min<size_t>(data[1], size - 2);
  const std::string text(reinterpret_cast<const char*>(data + 2), textBytes);
  const bool valid = validUtf8(text) && text.find('\0') == std::string::npos;
  auto* field = new GUITextField;
  field->maxLength = maxLength;
  field->setText(text);
  for (size_t i = 2 + textBytes; i < size; i++) {
    press(*field, data[i]);
    const int length = static_cast<int>(field->text.size());
    if (field->cursor < 0 || field->cursor > length) std::abort();
    if (maxLength > 0 && length > maxLength) std::abort();
    if (valid && !validUtf8(field->text)) std::abort();
    if (valid && !isCharStart(static_cast<unsigned char>(field->text.c_str()[field->cursor]))) std::abort();
  }
  field->decref();
  return 0;
}
