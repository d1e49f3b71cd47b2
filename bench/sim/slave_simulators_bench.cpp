// bench/sim/slave_simulators_bench.cpp - slave simulators stepping in their threads: steps per second with 1, 2, 4 and 8 slaves on one small
// experiment, and the two process-wide locks every step may take (the random generator's mutex and the
// reference-count mutex of script objects), alone and contended by 1 to 8 threads.
#include "foundation/math/random_generator.h"
#include "foundation/value/ext_object.h"
#include "script/classes/interface_object.h"
#include "sim/coop/coop_controller.h"
#include "sim/simulator/simulator.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

// Every step draws random numbers and makes and drops a counted Vector.
const char* const STEP_CODE = "function onStep() { var v = [Math.rnd01, Math.rnd01, Math.rnd01]; v.add(v[0]); }";

// Runs all slaves for a fixed wall-clock slice per iteration and counts the steps they made together.
void BM_SlaveSteps(benchmark::State& state) {
  Simulator master;
  master.init();
  CoopController& controller = *master.getController();
  controller.setSlaveCount((int)state.range(0));
  for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->setUserCode(SString(STEP_CODE));
  int64_t steps = 0;
  for (auto _ : state) {
    int64_t before = 0, after = 0;
    for (int i = 0; i < controller.getSlaveCount(); i++) before += controller.getSlave(i)->stepNumber;
    for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->startIfIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the measured slice, not a synchronisation
    for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->stop();
    for (int i = 0; i < controller.getSlaveCount(); i++) after += controller.getSlave(i)->stepNumber;
    steps += after - before;
  }
  controller.cancelEvents(nullptr);
  state.counters["steps_per_second"] = benchmark::Counter((double)steps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SlaveSteps)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// One draw from the shared generator: one lock and unlock of its mutex.
void BM_RandomGeneratorDraw(benchmark::State& state) {
  RandomGenerator& random = getRandomGenerator();
  for (auto _ : state) benchmark::DoNotOptimize(random.nextUnit());
}
BENCHMARK(BM_RandomGeneratorDraw)->ThreadRange(1, 8)->UseRealTime();

// Copying and dropping a counted reference: two trips through the process-wide count mutex. Every thread
// has an object of its own, so all the contention is the mutex's.
void BM_RefCountCopy(benchmark::State& state) {
  ExtObject object = ParamVMObj::makeObject(ExtObject());
  for (auto _ : state) {
    ExtObject copy(object);
    benchmark::DoNotOptimize(copy.getObject());
  }
}
BENCHMARK(BM_RefCountCopy)->ThreadRange(1, 8)->UseRealTime();

}  // namespace
