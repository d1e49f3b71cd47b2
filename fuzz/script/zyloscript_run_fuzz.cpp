// fuzz/script/zyloscript_run_fuzz.cpp - ZyloScript compiled and run on the virtual machine in the sandbox, with a step limit.
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"

// Scripts may build reference cycles on purpose (v.add(v)), and counted
// references never free them: leaks are looked for by the other targets.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;
  (void)ready;
  VMCode script(&context.code, fuzzText(data, size, 4096));
  script.compiler = &context.compiler;
  script.name = "fuzz";
  if (script.ensureCompiled() == VMCode::COMPILED) context.vm.invoke(&script);
  context.vm.reset();
  return 0;
}
