// bench/genetics/f4/geno_f4_bench.cpp - crossovers of large f4 trees: the subtree draws must stay well below quadratic.
#include "foundation/math/random_generator.h"
#include "genetics/f4/geno_f4.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// About n nodes: branches of modifiers, sticks and repetitions, nested in turns.
std::string bigTree(int n) {
  std::string f4;
  int open = 0;
  for (int i = 0; (int)f4.size() < n; i++) {
    if (i % 7 == 3) {
      f4 += "#2";
      open++;
    } else {
      f4 += i % 2 ? "<LX>" : "<rX>";
    }
  }
  return f4 + "X" + std::string((size_t)open, '>');
}

// Crosses the same two parents every time; the children need not be valid.
void f4CrossOver(benchmark::State& state) {
  getRandomGenerator().setSeed(9);
  Geno_f4 ops;
  std::string a = bigTree((int)state.range(0)), b = bigTree((int)state.range(0) + 7);
  for (auto _ : state) {
    char* g1 = GenoOperators::newText(a.c_str());
    char* g2 = GenoOperators::newText(b.c_str());
    float chg1, chg2;
    benchmark::DoNotOptimize(ops.crossOver(g1, g2, chg1, chg2));
    GenoOperators::freeText(g1);
    GenoOperators::freeText(g2);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(f4CrossOver)->Arg(1000)->Arg(10000)->Arg(30000)->Complexity()->Unit(benchmark::kMillisecond);
