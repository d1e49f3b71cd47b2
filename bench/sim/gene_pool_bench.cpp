// Selections and fitness statistics per second over a gene pool of 1,000 rated records (the formula runs every time).
#include "model/geno.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/simulator/simulator.h"
#include <benchmark/benchmark.h>

namespace {

const int RECORDS = 1000;

// A simulator whose first pool holds RECORDS records rated by velocity, with scaling.
struct Pool {
  Simulator simulator;
  GenGroup* pool;
  Pool() : pool(simulator.getGenePools().getPool(0)) {
    pool->fitness.setSource(SString("return this.velocity;"));
    pool->fitfun = 1;
    for (int i = 0; i < RECORDS; i++) {
      auto* g = new Genotype(Geno("X", '1', "bench", ""));
      g->velocity = (i * 37) % 101;
      g->instances = 1 + i % 3;
      pool->add(g);
    }
  }
};

void BM_Roulette(benchmark::State& state) {
  Pool p;
  for (auto _ : state) benchmark::DoNotOptimize(p.pool->getRandomGenotype(true, nullptr, 0));
}
BENCHMARK(BM_Roulette);

void BM_Tournament5(benchmark::State& state) {
  Pool p;
  for (auto _ : state) benchmark::DoNotOptimize(p.pool->tournament(5));
}
BENCHMARK(BM_Tournament5);

// min, average and max of the base fitness: three walks, one formula run per record each.
void BM_FitnessStatistics(benchmark::State& state) {
  Pool p;
  ExtValue result;
  for (auto _ : state)
    for (int kind = 0; kind < 3; kind++) {
      p.pool->getStat(SString("fit"), kind, &result);
      benchmark::DoNotOptimize(result.getDouble());
    }
}
BENCHMARK(BM_FitnessStatistics);

}  // namespace
