// fuzz/zylos/client_input_fuzz.cpp - a network client's input bytes, arriving in arbitrary pieces, assembled into lines and run in the sandbox.
#include "zylos/client.h"
#include "cli/command_line_interface.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"
#include "script/zyloscript_compiler.h"

namespace {

// A connection's queues with a command-line interface, as a network client
// has them, but without a socket: nothing is read or written.
struct FuzzClient : Client, CommandLineInterface {
  explicit FuzzClient(VMachine& vm) : Client(nullptr, -1) {
    FuzzScriptContext::addClasses(code);
    code.compiler = &compiler;
    this->vm = &vm;
  }
  ZyloScriptCompiler compiler;
};

}  // namespace

// Scripts may build reference cycles on purpose (v.add(v)), and counted
// references never free them: leaks are looked for by the other targets.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

// The input is pieces: one byte giving the length of the piece (0 to 255),
// then the piece; each piece arrives as one read and is processed at once,
// as the server loop does; then the peer ends its input, and a last line
// without its "\n" runs too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;
  (void)ready;
  if (size > 8192)
    return 0;
  FuzzClient client(context.vm);
  size_t at = 0;
  while (at < size && !client.dead && !client.quitRequested()) {
    size_t length = data[at++];
    if (length > size - at)
      length = size - at;
    client.input.append(reinterpret_cast<const char*>(data + at), (int)length);
    at += length;
    client.processInput();
    client.checkLimits();
    client.output.clear();
  }
  if (!client.dead && !client.quitRequested()) {
    client.endInput();
    client.processInput();
  }
  return 0;
}
