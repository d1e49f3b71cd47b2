// bench/genetics/f8/geno_conv_f81_bench.cpp - f8 to f1 conversions per second: the simplest genotype and a doubling production.
#include "genetics/f8/f8_converter_params.h"
#include "genetics/f8/geno_conv_f81.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

struct Case {
  const char* name;
  const char* productions;  // after the steps line
  int steps;
};

// A production that calls itself twice doubles the sequence every step.
const Case cases[] = {
    {"simplest", "---\nP0\nP0():X\n", 1},
    {"doubling/5", "---\nP0\nP0():X[P0()]P0()\n", 5},
    {"doubling/10", "---\nP0\nP0():X[P0()]P0()\n", 10},
};

void f8ToF1(benchmark::State& state, const Case& c) {
  GenoConv_f81 converter;
  ParamInterface& settings = f8_ConverterParams::shared()->param;
  settings.setInt(settings.findId("f8conv_maxlen"), 10000);  // ten steps of doubling write about 3000 characters
  SString genes((std::to_string(c.steps) + "\n" + c.productions).c_str());
  for (auto _ : state) {
    SString f1 = converter.convert(genes, nullptr, false);
    if (f1.len() == 0) state.SkipWithError("the benchmark genotype must convert");
    benchmark::DoNotOptimize(f1.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}

const bool registered = [] {
  for (const Case& c : cases)
    benchmark::RegisterBenchmark((std::string("f8ToF1/") + c.name).c_str(),
                                 [&c](benchmark::State& state) { f8ToF1(state, c); });
  return true;
}();

}  // namespace
