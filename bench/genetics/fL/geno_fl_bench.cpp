// bench/genetics/fL/geno_fl_bench.cpp - fL mutations and crossovers per second, each offspring checked, by genotype size.
#include "genetics/fL/geno_fl.h"
#include "foundation/math/random_generator.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// An axiom of about `words` words (sticks, turns, neurons, connections and X),
// two defined words and two rules.
std::string genotype(int words) {
  std::string axiom;
  const char* cycle[] = {"S(fr=1)", "rotZ(0.5)", "N()", "C(w=2)", "X(1)", "[", "S()", "Y()", "]", "S(l=0.5)"};
  // Brackets count as words here, and ten entries make one full cycle with its branch closed.
  for (int i = 0; i < words; i++) axiom += cycle[i % 10];
  // Stopping after 6, 7 or 8 entries of a cycle leaves the '[' open, so it is closed here. 8 words
  // end in "[S()Y()" and get a "]"; 9 already include it.
  if (words % 10 > 5 && words % 10 < 9) axiom += "]";
  return "w:X, 1\nw:Y\ni:axiom=\"" + axiom + "\", time=1\nr:pred=X, cond=$0<3, succ=S()X($0+1)\nr:pred=Y, succ=[rotY(1)S()]";
}

// Every pass mutates a fresh copy of the same start, so changes do not pile up and the size stays
// put. The validity check is timed along with the mutation, whatever its verdict.
void fLMutation(benchmark::State& state) {
  Geno_fL operators;
  getRandomGenerator().setSeed(1);
  std::string start = genotype((int)state.range(0));
  for (auto _ : state) {
    char* text = GenoOperators::newText(start.c_str());
    float chg = 0;
    int method = 0;
    operators.mutate(text, chg, method);
    benchmark::DoNotOptimize(operators.checkValidity(text, ""));
    GenoOperators::freeText(text);
  }
  state.SetComplexityN(state.range(0));
}

void fLCrossover(benchmark::State& state) {
  Geno_fL operators;
  getRandomGenerator().setSeed(2);
  std::string first = genotype((int)state.range(0));
  // The second parent is about half as long: 10, 100 and 1000 words are paired with 8, 53 and 503.
  // The complexity is fitted against the first parent's size only.
  std::string second = genotype((int)state.range(0) / 2 + 3);
  for (auto _ : state) {
    char* a = GenoOperators::newText(first.c_str());
    char* b = GenoOperators::newText(second.c_str());
    float chg1 = 0, chg2 = 0;
    operators.crossOver(a, b, chg1, chg2);
    // Adding the two results keeps both checks from being optimized away.
    benchmark::DoNotOptimize(operators.checkValidity(a, "") + operators.checkValidity(b, ""));
    GenoOperators::freeText(a);
    GenoOperators::freeText(b);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(fLMutation)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(fLCrossover)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
