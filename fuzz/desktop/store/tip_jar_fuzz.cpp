// fuzz/desktop/store/tip_jar_fuzz.cpp - the "tipjar.data" reader on any file.
#include "desktop/store/gui_share_shopping.h"
#include "fuzz/desktop/one_file_system.h"
#include "fuzz/fuzz_support.h"

// Feeds the input to a fresh jar on each run, through a file system that answers every name opened
// for reading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  OneFileSystem::serve(data, size);
  GUIShareShopping jar;
  jar.loadTotals();
  return 0;
}
