// bench/sim/slave_simulators_bench.cpp - slave simulators stepping in their threads: steps per second and CPU per step
// with 1, 2, 4 and 8 slaves on one small experiment; 8 slave threads against 8 processes of one slave each, run at
// the same time on the same cores; and the costs every step may share between threads (a random draw, a counted
// reference), alone and with 1 to 8 threads.
#include "foundation/math/random_generator.h"
#include "foundation/value/ext_object.h"
#include "script/classes/interface_object.h"
#include "sim/coop/coop_controller.h"
#include "sim/simulator/simulator.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <sched.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Every step draws random numbers and makes and drops a counted Vector.
const char* const STEP_CODE = "function onStep() { var v = [Math.rnd01, Math.rnd01, Math.rnd01]; v.add(v[0]); }";

double processCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A master with idle slaves that run STEP_CODE.
class SlaveGroup {
 public:
  explicit SlaveGroup(int slaves) : controller(*(master.init(), master.getController())) {
    controller.setSlaveCount(slaves);
    for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->setUserCode(SString(STEP_CODE));
  }
  ~SlaveGroup() { controller.cancelEvents(nullptr); }

  // Runs every slave for the slice (wall clock); the steps they made together. started is called as each one starts.
  int64_t run(std::chrono::milliseconds slice, const std::function<void()>& started = {}) {
    int64_t before = 0, after = 0;
    for (int i = 0; i < controller.getSlaveCount(); i++) before += controller.getSlave(i)->stepNumber;
    for (int i = 0; i < controller.getSlaveCount(); i++) {
      controller.getSlave(i)->startIfIdle();
      if (started) started();
    }
    std::this_thread::sleep_for(slice);  // the measured slice, not a synchronisation
    for (int i = 0; i < controller.getSlaveCount(); i++) controller.getSlave(i)->stop();
    for (int i = 0; i < controller.getSlaveCount(); i++) after += controller.getSlave(i)->stepNumber;
    return after - before;
  }

 private:
  Simulator master;
  CoopController& controller;
};

void BM_SlaveSteps(benchmark::State& state) {
  SlaveGroup group((int)state.range(0));
  int64_t steps = 0;
  double cpu = 0;
  for (auto _ : state) {
    double start = processCpuSeconds();
    steps += group.run(std::chrono::milliseconds(100));
    cpu += processCpuSeconds() - start;
  }
  state.counters["steps_per_second"] = benchmark::Counter((double)steps, benchmark::Counter::kIsRate);
  state.counters["cpu_us_per_step"] = steps > 0 ? cpu * 1e6 / (double)steps : 0;
}
BENCHMARK(BM_SlaveSteps)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// Keeps the process (and the processes it forks) on the first n cores it may use.
void pinToCores(int n) {
  cpu_set_t allowed, chosen;
  CPU_ZERO(&chosen);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < n; cpu++)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &chosen);
      taken++;
    }
  sched_setaffinity(0, sizeof(chosen), &chosen);
}

// What a process of one slave sends back: its steps and the CPU they took.
struct ProcessResult {
  int64_t steps = 0;
  double cpuSeconds = 0;
};

// 8 slave threads of one process and 8 processes of one slave each, started together on the same 8 cores, so
// the load of the machine falls on both alike: threads_vs_processes is the threads' share of the processes' steps.
// The tasks started first get the larger share of the cores (the kernel places the later ones behind), so a
// process and a thread start in turn, and in every other run the process of each pair starts first. CPU per step
// shows what a step cost whatever share of the cores a side got.
void BM_EightThreadsAgainstEightProcesses(benchmark::State& state) {
  const int n = 8;
  const auto slice = std::chrono::milliseconds(2000);
  cpu_set_t saved;
  bool haveSaved = sched_getaffinity(0, sizeof(saved), &saved) == 0;
  pinToCores(n);
  int64_t threadSteps = 0, processSteps = 0;
  double threadCpu = 0, processCpu = 0;
  bool threadsFirst = false;
  for (auto _ : state) {
    int ready[2], go[2], result[2];
    if (pipe(ready) != 0 || pipe(go) != 0 || pipe(result) != 0) {
      state.SkipWithError("pipe failed");
      break;
    }
    std::vector<pid_t> children;
    for (int k = 0; k < n; k++) {
      pid_t pid = fork();
      if (pid == 0) {
        SlaveGroup group(1);
        char byte = 0;
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(1);
        ProcessResult sent;
        double start = processCpuSeconds();
        sent.steps = group.run(slice);
        sent.cpuSeconds = processCpuSeconds() - start;
        _exit(write(result[1], &sent, sizeof(sent)) == sizeof(sent) ? 0 : 1);
      }
      if (pid > 0) children.push_back(pid);
    }
    SlaveGroup group(n);
    char byte = 0;
    for (size_t k = 0; k < children.size(); k++)
      if (read(ready[0], &byte, 1) != 1) break;
    size_t released = 0;
    auto startProcess = [&] {
      if (released < children.size() && write(go[1], &byte, 1) == 1) released++;
    };
    if (!threadsFirst) startProcess();
    double start = processCpuSeconds();
    threadSteps += group.run(slice, startProcess);
    threadCpu += processCpuSeconds() - start;
    threadsFirst = !threadsFirst;
    for (size_t k = 0; k < children.size(); k++) {
      ProcessResult received;
      if (read(result[0], &received, sizeof(received)) != sizeof(received)) continue;
      processSteps += received.steps;
      processCpu += received.cpuSeconds;
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    for (int fd : {ready[0], ready[1], go[0], go[1], result[0], result[1]}) close(fd);
  }
  if (haveSaved) sched_setaffinity(0, sizeof(saved), &saved);
  double seconds = std::chrono::duration<double>(slice).count() * (double)state.iterations();
  state.counters["thread_steps_per_second"] = (double)threadSteps / seconds;
  state.counters["process_steps_per_second"] = (double)processSteps / seconds;
  state.counters["threads_vs_processes"] = processSteps > 0 ? (double)threadSteps / (double)processSteps : 0;
  state.counters["thread_cpu_us_per_step"] = threadSteps > 0 ? threadCpu * 1e6 / (double)threadSteps : 0;
  state.counters["process_cpu_us_per_step"] = processSteps > 0 ? processCpu * 1e6 / (double)processSteps : 0;
}
// An even count: each side starts first as often as the other.
BENCHMARK(BM_EightThreadsAgainstEightProcesses)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

// One draw from the process-wide generator, which threads without one of their own share: its mutex.
void BM_RandomGeneratorDraw(benchmark::State& state) {
  RandomGenerator& random = getRandomGenerator();
  for (auto _ : state) benchmark::DoNotOptimize(random.nextUnit());
}
BENCHMARK(BM_RandomGeneratorDraw)->ThreadRange(1, 8)->UseRealTime();

// One draw from a thread's own generator, as a slave's thread makes: no lock, nothing shared.
void BM_ThreadRandomGeneratorDraw(benchmark::State& state) {
  RandomGenerator own;
  RandomGenerator* previous = setThreadRandomGenerator(&own);
  for (auto _ : state) benchmark::DoNotOptimize(getRandomGenerator().nextUnit());
  setThreadRandomGenerator(previous);
}
BENCHMARK(BM_ThreadRandomGeneratorDraw)->ThreadRange(1, 8)->UseRealTime();

// Copying and dropping a counted reference: two atomic updates of the object's own count. Every thread has
// an object of its own, so nothing is shared.
void BM_RefCountCopy(benchmark::State& state) {
  ExtObject object = ParamVMObj::makeObject(ExtObject());
  for (auto _ : state) {
    ExtObject copy(object);
    benchmark::DoNotOptimize(copy.getObject());
  }
}
BENCHMARK(BM_RefCountCopy)->ThreadRange(1, 8)->UseRealTime();

}  // namespace
