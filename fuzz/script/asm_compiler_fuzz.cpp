// fuzz/script/asm_compiler_fuzz.cpp - VM assembler text compiled into code words, never run.
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"
#include "script/asm_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;
  static AsmCompiler compiler;
  (void)ready;
  VMCode code(&context.code, fuzzText(data, size));
  code.compiler = &compiler;
  code.name = "fuzz";
  code.ensureCompiled();
  return 0;
}
