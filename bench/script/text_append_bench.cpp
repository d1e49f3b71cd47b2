// bench/script/text_append_bench.cpp - appending one character to a text in a ZyloScript loop, per append, at three lengths.
// Linear appends take the same time per append at every length.
#include "script/classes/string_object.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_TextAppends(benchmark::State& state) {
  const int64_t appends = state.range(0);
  StringObject string;
  ZyloScriptCompiler compiler;
  VMCode code;
  code.compiler = &compiler;
  code.addObject(&string);
  std::string text = "var s = \"\"; for (var i = 0; i < " + std::to_string(appends) +
                     "; i++) s += \"x\"; return String.len(s);";
  code.setSource(SString(text.c_str()));
  VMachine vm;
  for (auto _ : state) {
    if (!vm.invoke(&code) || vm.stackCell(510)->getInt() != appends) {
      state.SkipWithError("the appends do not run");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * appends);
}
BENCHMARK(BM_TextAppends)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
