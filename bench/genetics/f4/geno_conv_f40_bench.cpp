// bench/genetics/f4/geno_conv_f40_bench.cpp - f4 to f0 conversions by stick count; f4 reading and writing by length.
#include "bench/allocation_counter.h"
#include "bench/genetics/f4/f4_bodies.h"
#include "genetics/f4/f4_node.h"
#include "genetics/f4/f4_parser.h"
#include "genetics/f4/geno_conv_f40.h"
#include "model/model.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Converts the same f4 text each time and counts heap allocations beside the time. One conversion
// runs first and its f0 is built into a Model: each stick must give one Joint, so 20 sticks need
// 20 Joints, or the run is skipped with an error.
void f4ToF0(benchmark::State& state) {
  int count = (int)state.range(0);
  SString genes(f4Sticks(count).c_str());
  GenoConv_f40 converter;
  SString f0 = converter.convert(genes, nullptr, false);
  Model check(Geno(f0.c_str(), "0"), Model::SHAPETYPE_UNKNOWN);
  if (check.getJointCount() != count) state.SkipWithError("the benchmark body must make its sticks");
  // Read after the trial conversion and the Model, so neither adds to allocs_per_op.
  uint64_t allocations = allocationCount();
  for (auto _ : state) {
    SString out = converter.convert(genes, nullptr, false);
    benchmark::DoNotOptimize(out.c_str());
  }
  state.SetItemsProcessed(state.iterations());
  // A run skipped before its loop has zero iterations; max keeps the divisor at 1 or more.
  state.counters["allocs_per_op"] = benchmark::Counter(
      (double)(allocationCount() - allocations) / (double)std::max<int64_t>(state.iterations(), 1));
}

// A text of about n characters: divisions, nested repetitions, neurons with
// links and property tokens, modifier runs.
std::string longText(int n) {
  std::string f4;
  int open = 0;
  // The limit counts only what the loop appends, so the text overshoots n. For n = 1000 it stops
  // at 1015 characters with 30 repetitions open; the X and 30 closing '>' make 1046.
  for (int i = 0; (int)f4.size() < n; i++) {
    switch (i % 4) {
      case 0: f4 += "<LLcX>"; break;
      case 1: f4 += "#3"; open++; break;
      case 2: f4 += "<N:+=:[-1:0.25][G:1]>"; break;
      default: f4 += "rRqQ,"; break;
    }
  }
  return f4 + "X" + std::string((size_t)open, '>');
}

void f4Parse(benchmark::State& state) {
  // Throughput and complexity use text.size(), not the argument, because of that overshoot.
  std::string text = longText((int)state.range(0));
  for (auto _ : state) {
    // A new root per pass, so its construction and destruction are timed too.
    f4_Node root("?", nullptr, -1);
    if (f4_parseRec(text.c_str(), 0, &root) != 0) state.SkipWithError("the benchmark text must parse");
    benchmark::DoNotOptimize(root.child1);
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
  state.SetComplexityN((int64_t)text.size());
}

void f4Write(benchmark::State& state) {
  std::string text = longText((int)state.range(0));
  f4_Node root("?", nullptr, -1);
  f4_parseRec(text.c_str(), 0, &root);
  for (auto _ : state) {
    SString out;
    // Starts at child1, below the "?" placeholder that is not part of the genotype.
    root.child1->toText(out);
    benchmark::DoNotOptimize(out.c_str());
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
  state.SetComplexityN((int64_t)text.size());
}

}  // namespace

// 99 is the most f4Sticks accepts, and leaves no cells for neurons; 20 sticks get four.
BENCHMARK(f4ToF0)->Arg(5)->Arg(20)->Arg(99);
BENCHMARK(f4Parse)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
BENCHMARK(f4Write)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);
