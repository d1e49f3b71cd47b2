// fuzz/foundation/text_helpers_fuzz.cpp - the text helpers on any text, their round trips, and number texts read back exactly.
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "fuzz/fuzz_support.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool holds, const char* what, const SString& text) {
  if (holds) return;
  fprintf(stderr, "%s fails for \"%s\"\n", what, text.c_str());
  abort();
}

// escape then unescape (and the like) give the text back.
template <bool (SString::*encode)(), bool (SString::*decode)()>
void roundTrip(const SString& text, const char* what) {
  SString copy = text;
  (copy.*encode)();
  (copy.*decode)();
  check(copy == text, what, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  SString text = fuzzText(data, size, 4096);

  SString scratch = text;
  scratch.unescapeC();
  scratch = text;
  scratch.urlDecode();
  scratch = text;
  scratch.unquoteEof();
  scratch = text;
  scratch.unquoteTilde();
  uint64_t uid = 0;
  SString::parseUIDString(text.c_str(), 'g', uid, false);

  roundTrip<&SString::escapeC, &SString::unescapeC>(text, "escapeC / unescapeC");
  roundTrip<&SString::urlEncode, &SString::urlDecode>(text, "urlEncode / urlDecode");
  roundTrip<&SString::quoteEof, &SString::unquoteEof>(text, "quoteEof / unquoteEof");

  // The first bytes as numbers: written and read back, they are the same number.
  if (size >= 8) {
    uint64_t bits = 0;
    memcpy(&bits, data, 8);
    double real;
    memcpy(&real, &bits, sizeof real);
    int32_t integer = static_cast<int32_t>(bits);
    SString uidText = SString::formatUIDString('g', bits);
    check(SString::parseUIDString(uidText.c_str(), 'g', uid, false) && uid == bits, "uid text", uidText);
    SString intText = SString::valueOf(integer);
    int32_t intBack = 0;
    check(ExtValue::parseInt(intText.c_str(), intBack, true, false) && intBack == integer, "int text", intText);
    if (std::isfinite(real)) {
      SString realText = SString::valueOf(real);
      double realBack = 0;
      check(ExtValue::parseDouble(realText.c_str(), realBack, false) && realBack == real, "double text", realText);
    }
  }
  return 0;
}
