// bench/genetics/fS/geno_conv_fs0s_bench.cpp - fS to f0s conversions by Part count; reading and writing a chain.
#include "genetics/fS/fs_tree.h"
#include "genetics/fS/geno_conv_fs0s.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// n Parts of all three shapes: a chain that forks into two branches every
// fifth Part, turned on the way, with a neuron (fed by the one before) on
// every third Part.
std::string branchingBody(int n) {
  const char* shapes[] = {"E", "C{x=0.8,y=0.6,z=0.6}", "R{tz=0.3}"};
  std::string fS = "1.1,0,0.4:";
  int open = 0, neurons = 0;
  for (int i = 0; i < n; i++) {
    if (i % 5 == 4 && i + 1 < n) {
      fS += "(bE,";
      open++;
      continue;
    }
    fS += shapes[i % 3];
    if (i % 3 == 0) {
      fS += neurons == 0 ? "[N]" : "[N," + std::to_string(neurons - 1) + ":0.5]";
      neurons++;
    }
  }
  fS += std::string((size_t)open, ')');
  return fS;
}

void fSToF0s(benchmark::State& state) {
  int parts = (int)state.range(0);
  SString genes(branchingBody(parts).c_str());
  GenoConv_fS0s converter;
  for (auto _ : state) {
    SString f0s = converter.convert(genes, nullptr, false);
    if (f0s.len() == 0) state.SkipWithError("the benchmark body must convert");
    benchmark::DoNotOptimize(f0s.c_str());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetComplexityN(parts);
}

// Reading and writing must not go over the rest of the text for each node.
void fSChainReadAndWrite(benchmark::State& state) {
  int nodes = (int)state.range(0);
  std::string text = "1.1,0,0.4:";
  for (int i = 0; i < nodes; i++) text += i % 2 ? "C{x=0.5}" : "E[N]";
  SString genes(text.c_str());
  for (auto _ : state) {
    fS_Tree tree(genes);
    SString written = tree.toString();
    if (written.len() != genes.len()) state.SkipWithError("the chain must read back as it was");
    benchmark::DoNotOptimize(written.c_str());
  }
  state.SetItemsProcessed(state.iterations() * nodes);
  state.SetComplexityN(nodes);
}

}  // namespace

BENCHMARK(fSToF0s)->Arg(5)->Arg(20)->Arg(50)->Complexity(benchmark::oN);
BENCHMARK(fSChainReadAndWrite)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
