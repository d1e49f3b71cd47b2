// bench/script/vmachine_bench.cpp - instructions per second of the virtual machine, allocations per native call,
// and member reads: of a static and a run-time property table, through a register, by a getter (count their
// instructions with callgrind: tools/vm_loop_cost.py gives them per loop turn).
#include "bench/allocation_counter.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "script/asm_compiler.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

namespace {

// A class procedure: the table below has no object behind it.
void p_sin(ExtValue* arguments, ExtValue* result) { result->setDouble(std::sin(arguments[0].getDouble())); }

const ParamEntry mathTable[] = {
    {"Math", 1, 1, "Math", nullptr, 0, nullptr, nullptr, nullptr},
    {"sin", 0, PARAM_READONLY, "Sine", "p f(f)", 0, p_sin, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

struct Counter {
  int32_t value = 7;
};

// A field read through its getter, as Simulator.stepNumber.
void get_twice(void* object, ExtValue* result) { result->setInt(2 * static_cast<Counter*>(object)->value); }

const ParamEntry counterTable[] = {
    {"Counter", 1, 2, "Counter", nullptr, 0, nullptr, nullptr, nullptr},
    {"value", 0, 0, "Value", "d", MEMBER_OFFSET(Counter, value), nullptr, nullptr, nullptr},
    {"twice", 0, PARAM_READONLY, "Twice the value", "d", 0, get_twice, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const int LOOPS = 10000;

struct Case {
  const char* name;
  const char* body;  // one loop iteration, before "inc m1" and the branch
  int instructions;  // per iteration, the loop's two included
};

const Case cases[] = {
    {"TightLoop", "", 2},
    {"NativeCall", "push 0.5\ncall Math.sin\npop m2\n", 5},
    // The argument inline, as Populations.get(0): the result replaces the stack's top cell.
    {"InlineArgumentCall", "call Math.sin,0.5\n", 3},
    {"ScriptCall", "call :f\n", 4},
    // A field by name, as ExpProperties.MaxCreated: of a static table, of a run-time one.
    {"MemberRead", "move Counter.value,m2\n", 3},
    {"RunTimeMemberRead", "move Properties.value,m2\n", 3},
    // The object in a register (m3), as pop.size; a field with a getter.
    {"RegisterMemberRead", "move [m3].value,m2\n", 3},
    {"GetterMemberRead", "move Counter.twice,m2\n", 3},
};

void runCase(benchmark::State& state, const Case& c) {
  Param math(mathTable);
  Counter counter;
  Param counterParam(counterTable, &counter);
  MutableParam properties("Properties");
  properties.addProperty(nullptr, "first", "d");
  properties.addProperty(nullptr, "value", "d");
  AsmCompiler compiler;
  VMCode code;
  code.compiler = &compiler;
  code.addObject(&math);
  code.addObject(&counterParam);
  code.addObject(&properties);
  SString text;
  text.sprintf("move 0,m1\nmove Counter.*,m3\n:_loop\n%sinc m1\nif m1,<,%d,:_loop\nreturn\n:f\nreturn", c.body, LOOPS);
  code.setSource(text);
  VMachine vm;
  if (!vm.execute(&code)) state.SkipWithError("the code does not run");
  uint64_t before = allocationCount();
  for (auto _ : state) vm.execute(&code);
  uint64_t after = allocationCount();
  state.SetItemsProcessed(state.iterations() * LOOPS * c.instructions);
  state.counters["allocs_per_loop"] =
      benchmark::Counter((double)(after - before) / ((double)state.iterations() * LOOPS));
}

// One run of a function that returns at once, as a handler with nothing to do: the cost of a run's entry and exit.
void BM_EmptyRun(benchmark::State& state) {
  AsmCompiler compiler;
  VMCode code;
  code.compiler = &compiler;
  code.setSource("return\n:handler\nreturn");
  VMachine vm;
  SString name("handler");
  if (!vm.execute(&code, &name)) state.SkipWithError("the code does not run");
  for (auto _ : state) vm.execute(&code, &name);
}
BENCHMARK(BM_EmptyRun);

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
