// bench/genetics/f8/geno_f8_bench.cpp - f8 mutations and crossovers per second (each mutant is converted to be checked).
#include "foundation/math/random_generator.h"
#include "genetics/f8/geno_f8.h"
#include "genetics/model_geno_validator.h"
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// The thread's converters and validators, which the validity test of a mutant uses.
struct Genetics {
  Genetics() {
    registerStandardConverters(converters);
    validators.push(&ModelGenoValidator::global());
    previousConverters = Geno::setThreadConvManager(&converters);
    previousValidators = Geno::setThreadValidators(&validators);
  }
  ~Genetics() {
    Geno::setThreadConvManager(previousConverters);
    Geno::setThreadValidators(previousValidators);
  }
  GenConvManager converters;
  GenoValidatorList validators;
  GenConvManager* previousConverters;
  GenoValidatorList* previousValidators;
};

// Ten productions, each calling the next with a parameter and a condition.
std::string tenProductions() {
  std::string f8 = "3\nn1=2\n---\nP0\n";
  for (int i = 0; i < 10; i++) {
    f8 += 'P';
    f8 += std::to_string(i);
    f8 += "(n1):n1>0|X[";
    if (i < 9) {
      f8 += 'P';
      f8 += std::to_string(i + 1);
      f8 += "(n1-1)";
    } else {
      f8 += 'R';
    }
    f8 += "]:n1<=0|L\n";
  }
  return f8;
}

std::string genotypeOf(int which) { return which == 0 ? "1\n---\nP0\nP0():X\n" : tenProductions(); }

// One mutate call on a fresh copy each time; failures count too (GenMan retries them).
void f8Mutate(benchmark::State& state) {
  Genetics genetics;
  getRandomGenerator().setSeed(8);
  Geno_f8 ops;
  std::string parent = genotypeOf((int)state.range(0));
  for (auto _ : state) {
    char* geno = GenoOperators::newText(parent.c_str());
    float chg;
    int method;
    benchmark::DoNotOptimize(ops.mutate(geno, chg, method));
    GenoOperators::freeText(geno);
  }
  state.SetItemsProcessed(state.iterations());
}

void f8CrossOver(benchmark::State& state) {
  getRandomGenerator().setSeed(8);
  Geno_f8 ops;
  std::string parent = genotypeOf((int)state.range(0));
  for (auto _ : state) {
    char* g1 = GenoOperators::newText(parent.c_str());
    char* g2 = GenoOperators::newText(parent.c_str());
    float chg1, chg2;
    benchmark::DoNotOptimize(ops.crossOver(g1, g2, chg1, chg2));
    GenoOperators::freeText(g1);
    GenoOperators::freeText(g2);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Argument 0: the simplest genotype; 1: ten productions.
BENCHMARK(f8Mutate)->Arg(0)->Arg(1);
BENCHMARK(f8CrossOver)->Arg(0)->Arg(1);
