// fuzz/desktop/base/string_helpers_fuzz.cpp - URL coding, splitting and escaping on any text.
//
// The first byte is the split delimiter and piece limit; the rest is the text.
// Encoding then decoding gives the text back, a decoded text is never longer
// than its source, and the pieces of a split join back into the text (give or
// take the delimiter at the end).
#include "desktop/base/string_helpers.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char delimiter = char(data[0]);
  const int maxParts = data[0] % 5;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (urlDecode(urlEncode(text)) != text) std::abort();
  if (urlDecode(text).size() > text.size()) std::abort();
  const std::vector<std::string> pieces = splitString(text, delimiter, maxParts);
  std::string joined;
  for (size_t i = 0; i < pieces.size(); i++) joined += (i ? std::string(1, delimiter) : "") + pieces[i];
  // A final delimiter gives no empty last piece; a limit reached at the end of the text adds an empty one.
  if (joined != text && joined + delimiter != text && joined != text + delimiter) std::abort();
  if (maxParts > 0 && pieces.size() > size_t(maxParts)) std::abort();
  htmlEscape(text);
  makeSafeFileName(text);
  return 0;
}
