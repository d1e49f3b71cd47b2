// fuzz/script/zyloscript_compile_fuzz.cpp - ZyloScript compiled (preprocessor, scanner, parser, assembler), never run.
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"

// Compiles the input as a child of the shared context's code, which gives it the sandbox's
// classes, while the script itself lasts for one call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;
  (void)ready;
  VMCode script(&context.code, fuzzText(data, size));
  script.compiler = &context.compiler;
  script.name = "fuzz";
  script.ensureCompiled();
  return 0;
}
