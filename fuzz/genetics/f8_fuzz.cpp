// fuzz/genetics/f8_fuzz.cpp - the f8 reader, writer and converter on any text.
//
// The text is checked, built into an L-system, written back and converted
// to f1. (A written text need not read again: loops are written repeated, and
// a long repetition passes the parser's stack limit.)
#include "fuzz/fuzz_support.h"
#include "genetics/f8/f8_lsystem.h"
#include "genetics/f8/geno_conv_f81.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_f81 converter;
  (void)ready;
  SString text = fuzzText(data, size, 8192);
  bool checked = GenoConv_f81::checkSyntax(text);
  std::unique_ptr<f8_LSystem> lsystem = GenoConv_f81::buildLSystem(text);
  if (lsystem && !checked) abort();  // whatever builds must pass the check
  if (lsystem) lsystem->toText();
  converter.convert(text, nullptr, false);
  return 0;
}
