// fuzz/foundation/frame_name_pattern_fuzz.cpp - any bytes as a numbered file-name pattern, refused or kept, with any frame number.
#include "foundation/text/frame_name_pattern.h"
#include "fuzz/fuzz_support.h"
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool holds, const char* what, std::string_view pattern) {
  if (holds) return;
  fprintf(stderr, "%s fails for \"%.*s\"\n", what, int(pattern.size()), pattern.data());
  abort();
}

}  // namespace

// The first four bytes are the frame number, the rest the pattern.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  int32_t frame = 0;
  if (size >= sizeof frame) {
    std::memcpy(&frame, data, sizeof frame);
    data += sizeof frame;
    size -= sizeof frame;
  }
  const std::string_view pattern(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
  std::string refused = "unset", kept;
  const bool accepted = formatFrameName(pattern, frame, OtherPercent::REFUSE, refused);
  check(formatFrameName(pattern, frame, OtherPercent::KEEP, kept), "KEEP always succeeds", pattern);
  check(!accepted || refused == kept, "an accepted pattern gives the same name either way", pattern);
  check(accepted || refused == "unset", "a refused pattern leaves the name alone", pattern);
  // One conversion at most: the name grows by a bounded width only.
  check(kept.size() <= pattern.size() + 256, "the name stays bounded", pattern);
  if (pattern.find('%') == std::string_view::npos) check(accepted && kept == pattern, "plain text is kept", pattern);
  return 0;
}
