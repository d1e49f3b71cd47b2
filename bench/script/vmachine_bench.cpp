// bench/script/vmachine_bench.cpp - instructions per second of the virtual machine, allocations per native call,
// member reads: of a static and a run-time property table, through a register, by a getter, and handler invocations
// (count their instructions with callgrind: tools/vm_loop_cost.py gives them per loop turn and per invocation).
#include "bench/allocation_counter.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "script/asm_compiler.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"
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

// Math.sin as the script class has it: a procedure with a quick form.
bool quick_sin(void*, ExtValue* arguments, ExtValue* result) {
  if (arguments[0].getType() != TypeFloat) return false;
  result->setDouble(std::sin(arguments[0].asDouble()));
  return true;
}
void p_objectSin(void* object, ExtValue* arguments, ExtValue* result) {
  if (!quick_sin(object, arguments, result)) result->setDouble(std::sin(arguments[0].getDouble()));
}

const ParamEntry quickMathTable[] = {
    {"QuickMath", 1, 1, "QuickMath", nullptr, 0, nullptr, nullptr, nullptr},
    {"sin", 0, PARAM_READONLY, "Sine", "p f(f)", 0, {p_objectSin, quick_sin}, nullptr, nullptr},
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
    {"twice", 0, PARAM_READONLY, "Twice the value", "d", 0, QuickGetter{get_twice}, nullptr, nullptr},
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
    {"QuickNativeCall", "push 0.5\ncall QuickMath.sin\npop m2\n", 5},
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
  Param quickMath(quickMathTable, &counter);  // any target: the procedure reads none
  MutableParam properties("Properties");
  properties.addProperty(nullptr, "first", "d");
  properties.addProperty(nullptr, "value", "d");
  AsmCompiler compiler;
  VMCode code;
  code.compiler = &compiler;
  code.addObject(&math);
  code.addObject(&counterParam);
  code.addObject(&quickMath);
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

struct HandlerCase {
  const char* name;
  const char* body;  // the handler's instructions, its return included
};

const HandlerCase handlerCases[] = {
    {"EmptyHandler", "return\n"},
    {"ShortHandler", "move 1,m1\nadd 2,m1\nif m1,>,2,:_done\ninc m1\n:_done\nreturn\n"},
};

// One invocation, as the simulator runs an event handler: its presence asked, then the run of its launch code.
[[gnu::noinline]] void invokeHandler(VMachine& vm, VMLaunchCode& handler) {
  if (handler.isDefined()) vm.invoke(&handler);
}

void runHandlerCase(benchmark::State& state, const HandlerCase& c) {
  AsmCompiler compiler;
  VMCode definition;
  definition.compiler = &compiler;
  SString text("return\n:onStep\n");
  text += c.body;
  definition.setSource(text);
  VMLaunchCode handler(&definition, SString("onStep"));
  VMachine vm;
  if (!handler.isDefined() || !vm.invoke(&handler)) state.SkipWithError("the handler does not run");
  for (auto _ : state) invokeHandler(vm, handler);
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  for (const HandlerCase& c : handlerCases) benchmark::RegisterBenchmark(c.name, runHandlerCase, c);
  return true;
}();

}  // namespace
