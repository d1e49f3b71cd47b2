// fuzz/viewer/style/style_text_fuzz.cpp - any bytes as a model's style text: its name, its arguments, one argument, and the style functions tried.
#include "fuzz/fuzz_support.h"
#include "viewer/style/style_names.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const bool setUp = fuzzSetUp();

bool endsWith(const SString& text, const char* tail) {
  const int n = static_cast<int>(std::strlen(tail));
  return text.len() >= n && std::memcmp(text.c_str() + text.len() - n, tail, static_cast<size_t>(n)) == 0;
}

}  // namespace

// The first line is the style text, the second an element style, the third an argument name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)setUp;
  SString input = fuzzText(data, size, 4096);
  int pos = 0;
  SString text, element, key;
  input.getNextToken(pos, text, '\n');
  input.getNextToken(pos, element, '\n');
  input.getNextToken(pos, key, '\n');
  StyleText style = StyleText::parse(text);
  if (style.style.len() > text.len() || style.args.len() > text.len()) abort();
  if (std::memcmp(style.style.c_str(), text.c_str(), static_cast<size_t>(style.style.len())) != 0) abort();
  SString value = style.getArg(key);
  if (value.len() > style.args.len()) abort();
  std::vector<SString> names = styleFunctionNames(style.style, element, "build");
  if (names.empty() || names.size() > 17 * 16) abort();
  for (const SString& n : names)
    if (!endsWith(n, "_build")) abort();
  return 0;
}
