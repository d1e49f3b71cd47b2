// fuzz/genetics/f1_reader_fuzz.cpp - the f1 grammar reader in each of its modes on any text.
#include "fuzz/fuzz_support.h"
#include "genetics/f1/f1_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  if (size < 2) return 0;
  SString text = fuzzText(data + 2, size - 2, 8192);
  f1_Reader reader;
  reader.check(text.c_str());
  reader.repair(text.c_str());
  reader.collectMutations(text.c_str(), data[0] % f1_Reader::KIND_COUNT, data[1] & 1, "X");
  reader.renumber(text.c_str(), data[1] % 5, static_cast<int>(data[0] % 5) - 2, static_cast<int>(data[1] % 7) - 1,
                  static_cast<int>(data[0] % 9) - 4);
  return 0;
}
