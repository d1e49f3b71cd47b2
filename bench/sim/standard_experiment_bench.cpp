// bench/sim/standard_experiment_bench.cpp - the shipped standard experiment: creature evaluations per second
// in one simulator and in a slave simulator per core; the gene pool's diversity over the default run; fixed runs
// of steps to count instructions in, fresh and evolved; a creature's birth.
#include "foundation/files/app_filesystem.h"
#include "model/geno.h"
#include "sim/coop/coop_controller.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

// The experiment read from the source tree's data folder, with a home of its own.
class ShippedData {
 public:
  ShippedData() {
    parseAppOptions(app, {"zylos", "-d" + home.path(), std::string("-D") + ZYLO_DATA_DIR});
    app.setup();
  }

 private:
  TempDir home;
  AppFilesystem app;
};

// A fresh experiment as make run runs it (its run limit and progress lines, so every step makes their tests),
// without saving.
const char* const FRESH_RUN =
    "Simulator.init(); ExpProperties.report_every = 1000000; ExpProperties.run_steps = 20000000; "
    "ExpProperties.save_as = \"\";";

int64_t evaluated(Simulator& sim) { return sim.eval(SString("return ExpState.evaluated;")).getInt(); }

// A fresh experiment in one simulator, started; setUp (a seed, say) is run before the experiment's init.
struct FreshExperiment {
  explicit FreshExperiment(const char* setUp = nullptr) {
    sim.init();
    if (setUp) sim.eval(SString(setUp));
    sim.eval(SString(FRESH_RUN));
    sim.startIfIdle();
  }
  ShippedData data;
  Simulator sim;
};

// 10000 steps per iteration; the counter is creatures evaluated (born, lived, recorded) per second.
void BM_StandardExperimentOneCore(benchmark::State& state) {
  FreshExperiment experiment;
  Simulator& sim = experiment.sim;
  int64_t before = evaluated(sim);
  for (auto _ : state)
    for (int i = 0; i < 10000; i++) sim.step();
  sim.stop();
  state.counters["evaluations_per_second"] =
      benchmark::Counter(double(evaluated(sim) - before), benchmark::Counter::kIsRate);
  state.counters["steps_per_second"] = benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StandardExperimentOneCore)->Unit(benchmark::kMillisecond);

// The steps tools/step_split.py counts under callgrind: --toggle-collect='*measuredSteps*'.
[[gnu::noinline]] void measuredSteps(Simulator& sim, int steps) {
  for (int i = 0; i < steps; i++) sim.step();
}

// A seeded run's steps counted once: the first 2000 from a fresh start (argument 0), or 20000 after as many steps
// as the argument, when the creatures have evolved bodies of several parts and the gene pool is full of records.
void BM_StandardExperimentFixedSteps(benchmark::State& state) {
  FreshExperiment experiment("Math.seed = 0;");
  Simulator& sim = experiment.sim;
  const int64_t warmUp = state.range(0);
  for (auto _ : state) {
    for (int64_t i = 0; i < warmUp; i++) sim.step();
    measuredSteps(sim, warmUp ? 20000 : 2000);
  }
  sim.stop();
}
BENCHMARK(BM_StandardExperimentFixedSteps)->Arg(0)->Arg(400000)->Iterations(1)->Unit(benchmark::kMillisecond);

// f1 genotypes from the experiment's gene pool after 300000 steps, and from data/genotypes/examples.gen.
const char* const BIRTH_GENOTYPES[] = {
    "X[|]X",         "XcXCqX",         "QX[|,r:1]X",     "XX[N]",  "(fX(cX), CX)",          "(X[T](X), X)",
    "QX[@][|,r:0.932]", "X(XX[G], LX)", "lXX[N,fo:0.04]", "X[|,1:1]cX[G]X", "X(X,X)", "XXX(X[|G:1],X[|G:-1])",
};

// The births callgrind counts: --toggle-collect='*measuredBirth*' on BM_StandardExperimentBirths/iterations:10,
// Collected / births is the cost of one.
[[gnu::noinline]] Creature* measuredBirth(LiveLibrary& populations, const Geno& geno) {
  return populations.createFromGeno(geno, populations.getPopulation(0), 0);
}

// Each genotype once per iteration as the script's pop.add(geno) makes it: a fresh Geno (nothing converted
// yet, as after a mutation), the onBorn handler run. Each creature is deleted after its birth, so every birth
// meets the same empty world.
void BM_StandardExperimentBirths(benchmark::State& state) {
  FreshExperiment experiment;
  LiveLibrary& populations = experiment.sim.getPopulations();
  int64_t births = 0;
  for (auto _ : state)
    for (const char* text : BIRTH_GENOTYPES) {
      Geno geno{SString(text)};
      if (!measuredBirth(populations, geno)) {
        state.SkipWithError("a creature cannot be built");
        return;
      }
      populations.getPopulation(0)->deleteAllCreatures();
      births++;
    }
  experiment.sim.stop();
  state.SetItemsProcessed(births);
  state.counters["births"] = double(births);
}
BENCHMARK(BM_StandardExperimentBirths);
BENCHMARK(BM_StandardExperimentBirths)->Iterations(10);

// One slave per argument, each running the experiment in its thread for a wall-clock slice per iteration.
void BM_StandardExperimentSlaves(benchmark::State& state) {
  ShippedData data;
  Simulator master;
  master.init();
  CoopController& controller = *master.getController();
  controller.setSlaveCount((int)state.range(0));
  for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->eval(SString(FRESH_RUN));
  int64_t total = 0;
  for (auto _ : state) {
    int64_t before = 0, after = 0;
    for (int i = 0; i < controller.getSlaveCount(); i++) before += evaluated(*controller.getSlave(i));
    for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->startIfIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the measured slice, not a synchronisation
    for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->stop();
    for (int i = 0; i < controller.getSlaveCount(); i++) after += evaluated(*controller.getSlave(i));
    total += after - before;
  }
  controller.cancelEvents(nullptr);
  state.counters["evaluations_per_second"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StandardExperimentSlaves)
    ->Arg(1)
    ->Arg(int(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

double bestFitness(Simulator& sim) {
  return sim.eval(SString("var b = GenePools[0].best(); if (b == null) return 0.0; return b.fit2;")).getDouble();
}

// The default run as `make run` starts it (seed 0, 20 M steps), with the plain pool rules (argument 0: a
// genotype gathers instances without limit and the pool's worst makes room) or the shipped settings (1).
// Counters: distinct genotypes at the end and the fewest at any million steps once the pool has filled,
// the best fitness at the end and its rise in percent from 15 M steps.
void BM_StandardExperimentDiversity(benchmark::State& state) {
  const int64_t steps = 20000000, sample = 1000000, lastQuarter = 15000000;
  ShippedData data;
  for (auto _ : state) {
    Simulator sim;
    sim.init();
    sim.eval(SString("Math.seed = 0;"));
    sim.eval(SString(FRESH_RUN));
    if (state.range(0) == 0) sim.eval(SString("ExpProperties.max_instances = 0; ExpProperties.crowding = 0;"));
    sim.startIfIdle();
    int64_t fewest = -1, genotypes = 0;
    double bestAtLastQuarter = 0, best = 0;
    for (int64_t step = 1; step <= steps; step++) {
      sim.step();
      if (step % sample != 0) continue;
      genotypes = sim.eval(SString("return GenePools[0].size;")).getInt();
      if (fewest < 0 || genotypes < fewest) fewest = genotypes;
      best = bestFitness(sim);
      if (step == lastQuarter) bestAtLastQuarter = best;
    }
    sim.stop();
    state.counters["genotypes"] = double(genotypes);
    state.counters["fewest_genotypes"] = double(fewest);
    state.counters["best_fitness"] = best;
    state.counters["best_rise_percent"] = bestAtLastQuarter > 0 ? 100.0 * (best / bestAtLastQuarter - 1.0) : 0.0;
  }
}
BENCHMARK(BM_StandardExperimentDiversity)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
