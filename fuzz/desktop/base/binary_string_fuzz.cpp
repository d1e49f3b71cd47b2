// fuzz/desktop/base/binary_string_fuzz.cpp - the length-prefixed string readers, plain and scrambled, on any file.
//
// The first byte picks the key (and, in its low bit, the byte order); the
// rest is the file, read record after record until it ends.
#include "desktop/base/binary_string.h"
#include "foundation/files/string_file.h"
#include "fuzz/fuzz_support.h"
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  if (size == 0) return 0;
  const int8_t key = int8_t(data[0]);
  const bool swap = (data[0] & 1) != 0;
  std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  StringFILE file(content);
  for (int record = 0; !file.Veof(); record++) {
    const long before = file.Vtell();
    const std::string s =
        record % 2 ? Util::readScrambledString(&file, key, swap) : Util::readString(&file, swap);
    if (s.size() > size_t(Util::kMaxBinaryStringLength)) std::abort();
    if (s.find('\0') != std::string::npos) std::abort();
    if (file.Vtell() == before) break;  // nothing left that forms a length
  }
  // What is written reads back up to its first zero byte.
  std::string out;
  StringFILE copy(out);
  Util::writeString(&copy, content.data(), int(content.size()));
  const std::string back = Util::readString(&copy);
  if (back != std::string(content.c_str()).substr(0, size_t(Util::kMaxBinaryStringLength))) std::abort();
  return 0;
}
