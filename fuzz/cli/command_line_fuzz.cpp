// fuzz/cli/command_line_fuzz.cpp - input lines of the command-line interface (joining, macros, command handler) run in the sandbox.
#include "cli/command_line_interface.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"
#include "script/zyloscript_compiler.h"

namespace {

// A fresh interface for each input (what one input defines, functions and
// macros, is gone for the next), on the sandbox's machine.
struct FuzzConsole {
  explicit FuzzConsole(VMachine& vm) {
    FuzzScriptContext::addClasses(cli.code);
    cli.code.compiler = &compiler;
    cli.vm = &vm;
  }
  ZyloScriptCompiler compiler;
  CommandLineInterface cli;
};

}  // namespace

// Scripts may build reference cycles on purpose (v.add(v)), and counted
// references never free them: leaks are looked for by the other targets.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;
  (void)ready;
  FuzzConsole console(context.vm);
  SString text = fuzzText(data, size, 4096);
  console.cli.input.append(text.c_str(), text.len());
  console.cli.input.closeLine();
  console.cli.processInput();
  console.cli.output.clear();
  return 0;
}
