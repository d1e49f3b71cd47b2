// bench/genetics/fL/geno_conv_fl0_bench.cpp - fL to f0 conversions per second by developed length, and formula evaluations.
#include "genetics/fL/geno_conv_fl0.h"
#include "genetics/fL/fl_math_evaluation.h"
#include "bench/allocation_counter.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Every X of the axiom becomes five words (a stick, a turn, a neuron, a
// connection, the next X), so the developed sequence holds 5 * count words.
std::string growingGenotype(int words) {
  std::string axiom;
  // Each X stands for five developed words, so words should be a multiple of 5; a remainder is
  // dropped. 10 gives X(0)X(1).
  for (int i = 0; i < words / 5; i++) axiom += "X(" + std::to_string(i % 7) + ")";
  // $0 is the parameter of the X being replaced: X(2) gives fr=1, rotZ(-1), w=4 and a next X(3).
  // The successor is quoted and holds commas, which also separate the fields of a line.
  return "w:X, 1\ni:axiom=" + axiom +
         "\nr:pred=X, succ=\"S(fr=$0*0.5, l=$t+1)rotZ($0-3)N()C(w=$0*2, attr=X(1))X($0+1)\"";
}

void fLToF0(benchmark::State& state) {
  int words = (int)state.range(0);
  SString genes(growingGenotype(words).c_str());
  GenoConv_fL0 converter;
  for (auto _ : state) {
    SString f0 = converter.convert(genes, nullptr, false);
    if (f0.len() == 0) state.SkipWithError("the benchmark genotype must convert");
    benchmark::DoNotOptimize(f0.c_str());
  }
  // Counts developed words, so the item rate can be compared between sizes.
  state.SetItemsProcessed(state.iterations() * words);
  state.SetComplexityN(words);
}

struct Formula {
  const char* name;
  const char* text;
};

// The benchmark argument indexes this table; a new entry also needs a wider DenseRange in both
// formula benchmarks.
const Formula formulas[] = {
    {"number", "0.5"},
    {"condition", "$0>1&$1<=2|$2<>$t"},
    {"arithmetic", "($0+$1*$2)*$0-($1-$2)*3"},
};

// The formula is read once, before the loop, so time and allocations cover only setting $0 and
// evaluating.
void formulaEvaluation(benchmark::State& state) {
  const Formula& f = formulas[state.range(0)];
  state.SetLabel(f.name);
  fL_MathEvaluation formula(3);
  formula.convertString(f.text);
  double value = 0;
  double x = 0;
  uint64_t before = allocationCount();
  for (auto _ : state) {
    formula.setVariableValue(0, x);
    // Moves $0 on each pass, so the input is not constant; in "condition", $0>1 first holds on the
    // sixth pass, at 1.25.
    x += 0.25;
    if (formula.evaluateRPN(value) != 0) state.SkipWithError("the benchmark formula must evaluate");
    benchmark::DoNotOptimize(value);
  }
  state.counters["allocs_per_evaluation"] =
      benchmark::Counter((double)(allocationCount() - before) / (double)state.iterations());
}

void formulaReading(benchmark::State& state) {
  const Formula& f = formulas[state.range(0)];
  state.SetLabel(f.name);
  SString text(f.text);
  for (auto _ : state) {
    // A new evaluator per pass, so building and destroying it is part of the reading time.
    fL_MathEvaluation formula(3);
    if (formula.convertString(text) != 0) state.SkipWithError("the benchmark formula must read");
    benchmark::DoNotOptimize(formula.getPostfix().data());
  }
}

}  // namespace

BENCHMARK(fLToF0)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(formulaEvaluation)->DenseRange(0, 2);
BENCHMARK(formulaReading)->DenseRange(0, 2);
