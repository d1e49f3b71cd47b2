// fuzz/script/zyloscript_run_fuzz.cpp - ZyloScript compiled and run on the virtual machine in the sandbox, with a step limit.
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"
#include "script/zyloscript_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;
  static ZyloScriptCompiler compiler;
  (void)ready;
  VMCode script(&context.code, fuzzText(data, size, 4096));
  script.compiler = &compiler;
  script.name = "fuzz";
  if (script.ensureCompiled() == VMCode::COMPILED) context.vm.invoke(&script);
  context.vm.reset();
  return 0;
}
