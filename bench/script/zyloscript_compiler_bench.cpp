// bench/script/zyloscript_compiler_bench.cpp - compile throughput of ZyloScript: one-line commands and a 5,000-line script.
#include "foundation/param/param.h"
#include "script/classes/vector_object.h"
#include "script/vm_code.h"
#include "script/zyloscript_compiler.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A command line as a shell would type it.
const char* const COMMAND = "var i, s = 0; for (i = 0; i < 10; i++) s += i * 2 + 1;";

// 5,000 lines: functions, loops, conditions and expressions, in repeated blocks of 10 lines.
std::string longScript() {
  std::string text;
  // 500 blocks of the 10 lines below give the 5,000 that BM_CompileFiveThousandLines passes on;
  // change both together, or lines_per_s is wrong.
  for (int block = 0; block < 500; block++) {
    // The block number goes into the function's name, so each block declares a different function:
    // f0 to f499.
    std::string n = std::to_string(block);
    text += "function f" + n + "(a, b) {\n";
    text += "  var s = 0, i;\n";
    text += "  for (i = 0; i < a; i++)\n";
    text += "    if (i % 3 == 0) s += i * b; else s -= 1;\n";
    text += "  while (s > 100) s = s / 2;\n";
    text += "  switch (b) { case 1: s++; break; default: s--; }\n";
    text += "  var v = [1, 2, \"x\" + " + n + "];\n";
    text += "  return s + v[0] + (a > b ? a : b);\n";
    text += "}\n";
    text += "f" + n + "(" + n + ", 2);\n";
  }
  return text;
}

// The caller's line count is used as given, never checked against the text.
void compileText(benchmark::State& state, const std::string& text, int lines) {
  ZyloScriptCompiler compiler;
  VMCode code;
  code.compiler = &compiler;
  code.name = "bench";
  code.addObject(&VectorObject::getStaticParam());
  for (auto _ : state) {
    // Set inside the timed loop, so building the SString counts towards each pass.
    code.setSource(SString(text.c_str()));
    if (code.ensureCompiled() != VMCode::COMPILED) {
      state.SkipWithError("compilation failed");
      // SkipWithError does not leave the loop by itself.
      break;
    }
  }
  // kIsRate divides by the measured time: 20 passes of 5,000 lines in 2 seconds give 50,000.
  state.counters["lines_per_s"] = benchmark::Counter(double(lines) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
  // An item is one whole compilation, not a line.
  state.SetItemsProcessed(state.iterations());
}

void BM_CompileOneLineCommand(benchmark::State& state) { compileText(state, COMMAND, 1); }
BENCHMARK(BM_CompileOneLineCommand);

// The script is built before the timed loop starts.
void BM_CompileFiveThousandLines(benchmark::State& state) { compileText(state, longScript(), 5000); }
BENCHMARK(BM_CompileFiveThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
