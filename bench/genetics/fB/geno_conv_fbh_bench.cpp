// bench/genetics/fB/geno_conv_fbh_bench.cpp - fB to f0 conversions per second through fH, by gene count.
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Stick genes of every letter value, one neuron gene and one connection gene in ten.
std::string geneString(int genes) {
  std::string text = "3\n";
  for (int i = 0; i < genes; i++) {
    text += "aa";
    char type = i % 10 == 3 ? 'k' : (i % 10 == 7 ? 'r' : 'b');
    text += type;
    for (int k = 0; k < 12; k++) text += (char)('b' + (i * 7 + k * 5) % 24);
    if (type == 'k') text += "\"N\"";
    text += "zz";
  }
  return text;
}

void fBToF0(benchmark::State& state) {
  GenConvManager manager;
  registerStandardConverters(manager);
  Geno geno(geneString((int)state.range(0)).c_str(), "B", "", "");
  for (auto _ : state) {
    Geno f0 = manager.convert(geno, "0", nullptr, false);
    if (f0.getRawGenotype().len() == 0) state.SkipWithError("the benchmark genotype must convert");
    benchmark::DoNotOptimize(f0.getRawGenotype().c_str());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(fBToF0)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
