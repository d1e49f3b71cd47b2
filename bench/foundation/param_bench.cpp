// bench/foundation/param_bench.cpp - field access by index through Param (with allocations per access).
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

// One table entry: access touches body's fields through param, once per
// iteration; the allocations of all iterations are reported per access.
template <class Access>
void addAccess(const char* name, Access access) {
  benchmark::RegisterBenchmark(name, [access](benchmark::State& state) mutable {
    Body body;
    Param param(bodyTable, &body);
    uint64_t before = allocationCount();
    for (auto _ : state) access(body, param);
    state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(allocationCount() - before) /
                                                         static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
  });
}

// One table entry: the five arithmetic operations on values of one kind, x the start.
void addArithmetic(const char* name, ExtValue x, ExtValue a, ExtValue b) {
  benchmark::RegisterBenchmark(name, [x, a, b](benchmark::State& state) {
    for (auto _ : state) {
      ExtValue v(x);
      v.add(b);
      v.multiply(a);
      v.subtract(b);
      v.divide(a);
      v.modulo(b);
      benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * 5);
  });
}

[[maybe_unused]] const bool registered = [] {
  // The way script member access works: a temporary Param per access.
  addAccess("paramGetInt", [](Body& body, Param&) {
    Param param(bodyTable, &body);
    benchmark::DoNotOptimize(param.getInt(0));
  });
  addAccess("paramGetValue", [out = ExtValue()](Body&, Param& param) mutable {
    param.get(1, out);
    benchmark::DoNotOptimize(out);
  });
  addAccess("paramSetInt", [v = int32_t(0)](Body&, Param& param) mutable {
    benchmark::DoNotOptimize(param.setInt(0, (v++) & 511));
  });
  addAccess("paramSetValue", [value = ExtValue(2.5)](Body&, Param& param) {
    benchmark::DoNotOptimize(param.set(1, value));
    benchmark::DoNotOptimize(param.set(2, value));
  });
  addArithmetic("valueIntArithmetic", ExtValue(12345), ExtValue(3), ExtValue(7));
  addArithmetic("valueFloatArithmetic", ExtValue(12345.5), ExtValue(3), ExtValue(0.5));
  return true;
}();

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

BENCHMARK(valueCompare);
BENCHMARK(valueFormat);
