// bench/genetics/genetics_bench.cpp - mutations and crossovers through GenMan (offspring validated), by body size.
#include "bench/genetics/f4/f4_bodies.h"
#include "foundation/math/random_generator.h"
#include "genetics/gen_man.h"
#include "genetics/model_geno_validator.h"
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/neuro_class_library.h"
#include "tests/model/geno_thread_scope.h"
#include "tests/model/model_test_support.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// A chain of n Parts with a sensor on every Part and a muscle on every Joint.
std::string f0Body(int n) { return f0SensorMuscleChain(n); }

// n Parts: a chain of n - 1 sticks that forks every fourth stick, with a
// neuron on every other stick, each connected to the one before.
std::string f1Body(int n) {
  std::string f1;
  int open = 0;
  for (int stick = 0; stick < n - 1; stick++) {
    if (stick % 4 == 3) {
      f1 += "(X,";
      open++;
      continue;
    }
    f1 += stick % 2 ? "LX[N,-1:0.5]" : "X[N]";
  }
  return f1 + std::string(open, ')');
}

// n Parts of all three shapes: a chain that forks every fifth Part, with a
// neuron on every third, each fed by the one before.
std::string fSBody(int n) {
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
    if (i % 3 == 0) fS += neurons++ == 0 ? "[N]" : "[N," + std::to_string(neurons - 2) + ":0.5]";
  }
  return fS + std::string(open, ')');
}

// The calling thread's genotype machinery, as a simulator installs it.
struct Genetics {
  Genetics() {
    getRandomGenerator().setSeed(12345);
    NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
    registerStandardConverters(converters);
    validators.push(&man);
    validators.push(&ModelGenoValidator::global());
  }
  GenMan man;
  GenConvManager converters;
  GenoValidatorList validators;
  GenoThreadScope scope{&validators, &converters};
};

enum Operation { MUTATE, CROSSOVER };

void geneticOperation(benchmark::State& state, const char* format, std::string (*body)(int), Operation op) {
  Genetics genetics;
  int parts = (int)state.range(0);
  Geno parent(SString(body(parts).c_str()), SString(format), SString("parent"), SString());
  if (genetics.man.checkGeno(parent) != 1) state.SkipWithError("the benchmark body must be valid");
  Geno other = genetics.man.Mutate(parent);
  for (auto _ : state) {
    Geno child = op == MUTATE ? genetics.man.Mutate(parent) : genetics.man.CrossOver(parent, other);
    benchmark::DoNotOptimize(child.getRawGenotype().len());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["tries_per_op"] =
      benchmark::Counter((double)genetics.man.gen_count / (double)(state.iterations() + 1));
}

}  // namespace

BENCHMARK_CAPTURE(geneticOperation, f0_mutate, "0", f0Body, MUTATE)->Arg(5)->Arg(20)->Arg(50);
BENCHMARK_CAPTURE(geneticOperation, f0_crossover, "0", f0Body, CROSSOVER)->Arg(5)->Arg(20)->Arg(50);
BENCHMARK_CAPTURE(geneticOperation, f1_mutate, "1", f1Body, MUTATE)->Arg(5)->Arg(20)->Arg(50);
BENCHMARK_CAPTURE(geneticOperation, f1_crossover, "1", f1Body, CROSSOVER)->Arg(5)->Arg(20)->Arg(50);
// f4 by sticks.
BENCHMARK_CAPTURE(geneticOperation, f4_mutate, "4", f4Sticks, MUTATE)->Arg(5)->Arg(20)->Arg(99);
BENCHMARK_CAPTURE(geneticOperation, f4_crossover, "4", f4Sticks, CROSSOVER)->Arg(5)->Arg(20)->Arg(99);
// fS by Parts.
BENCHMARK_CAPTURE(geneticOperation, fS_mutate, "S", fSBody, MUTATE)->Arg(5)->Arg(20)->Arg(50);
BENCHMARK_CAPTURE(geneticOperation, fS_crossover, "S", fSBody, CROSSOVER)->Arg(5)->Arg(20)->Arg(50);
