// bench/foundation/param_bench.cpp - field access by index through Param (with allocations per access)
// and script value arithmetic.
#include "bench/allocation_counter.h"
#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include <benchmark/benchmark.h>
#include <cstddef>

namespace {

struct Body {
  int32_t count = 3;
  double mass = 1.5;
  ExtValue any{7};
};

const ParamEntry bodyTable[] = {
    {"Body", 1, 3, "Body", nullptr, 0, nullptr, nullptr, nullptr},
    {"count", 0, 0, "Count", "d 0 1000 3", offsetof(Body, count), nullptr, nullptr, nullptr},
    {"mass", 0, 0, "Mass", "f 0.0 100.0 1.0", offsetof(Body, mass), nullptr, nullptr, nullptr},
    {"any", 0, 0, "Any", "x", offsetof(Body, any), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

void reportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs_per_op"] =
      benchmark::Counter(static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

// The way script member access works: a temporary Param per access.
void paramGetInt(benchmark::State& state) {
  Body body;
  uint64_t before = allocationCount();
  for (auto _ : state) {
    Param param(bodyTable, &body);
    benchmark::DoNotOptimize(param.getInt(0));
  }
  reportAllocations(state, before);
}

void paramGetValue(benchmark::State& state) {
  Body body;
  Param param(bodyTable, &body);
  ExtValue out;
  uint64_t before = allocationCount();
  for (auto _ : state) {
    param.get(1, out);
    benchmark::DoNotOptimize(out);
  }
  reportAllocations(state, before);
}

void paramSetInt(benchmark::State& state) {
  Body body;
  Param param(bodyTable, &body);
  int32_t v = 0;
  uint64_t before = allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(param.setInt(0, (v++) & 511));
  reportAllocations(state, before);
}

void paramSetValue(benchmark::State& state) {
  Body body;
  Param param(bodyTable, &body);
  ExtValue value(2.5);
  uint64_t before = allocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(param.set(1, value));
    benchmark::DoNotOptimize(param.set(2, value));
  }
  reportAllocations(state, before);
}

void valueIntArithmetic(benchmark::State& state) {
  ExtValue three(3), seven(7);
  for (auto _ : state) {
    ExtValue v(12345);
    v.add(seven);
    v.multiply(three);
    v.subtract(seven);
    v.divide(three);
    v.modulo(seven);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * 5);
}

void valueFloatArithmetic(benchmark::State& state) {
  ExtValue half(0.5), three(3);
  for (auto _ : state) {
    ExtValue v(12345.5);
    v.add(half);
    v.multiply(three);
    v.subtract(half);
    v.divide(three);
    v.modulo(half);
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations() * 5);
}

void valueCompare(benchmark::State& state) {
  ExtValue a(2), b(2.5);
  for (auto _ : state) benchmark::DoNotOptimize(ExtValue::interpretCompare(OperatorLess, a.compare(b)));
  state.SetItemsProcessed(state.iterations());
}

void valueFormat(benchmark::State& state) {
  ExtValue values[] = {ExtValue(1), ExtValue(2.5), ExtValue("z")};
  const ExtValue* pointers[] = {&values[0], &values[1], &values[2]};
  SString format("a=%03d b=%.2f c=%s");
  for (auto _ : state) benchmark::DoNotOptimize(ExtValue::format(format, pointers, 3));
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(paramGetInt);
BENCHMARK(paramGetValue);
BENCHMARK(paramSetInt);
BENCHMARK(paramSetValue);
BENCHMARK(valueIntArithmetic);
BENCHMARK(valueFloatArithmetic);
BENCHMARK(valueCompare);
BENCHMARK(valueFormat);
