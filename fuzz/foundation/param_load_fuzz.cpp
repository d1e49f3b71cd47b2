// fuzz/foundation/param_load_fuzz.cpp - the text object format read into an object, in its multi-line and single-line forms.
#include "foundation/files/string_file.h"
#include "foundation/param/load_options.h"
#include "fuzz/foundation/fuzz_sample_object.h"
#include "fuzz/fuzz_support.h"
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  SString text = fuzzText(data, size);

  FuzzSample sample;
  Param param(FuzzSample::table(), &sample);
  std::string content(text.c_str(), static_cast<size_t>(text.len()));
  StringFILE file(content);
  int lineNumber = 0;
  LoadOptions multiLine;
  multiLine.lineNumber = &lineNumber;
  multiLine.warnUnknownFields = true;
  param.load(&file, multiLine);

  // The single-line form reads one line after another from where the last ended.
  FuzzSample other;
  param.select(&other);
  LoadOptions singleLine;
  for (int lines = 0; singleLine.offset < text.len() && lines < 1000; lines++) {
    int before = singleLine.offset;
    param.loadSingleLine(text, singleLine);
    if (singleLine.offset <= before) break;
  }
  // What was read is written again.
  SString written;
  param.saveSingleLine(written);
  return 0;
}
