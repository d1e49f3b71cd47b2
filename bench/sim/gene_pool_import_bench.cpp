// bench/sim/gene_pool_import_bench.cpp - peak memory of importing a gene pool file with one long f1 genotype.
#include "bench/allocation_counter.h"
#include "foundation/files/app_filesystem.h"
#include "sim/simulator/simulator.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

struct Case {
  const char* name;
  int sticks;            // the genotype is this many "X"
  const char* afterwards;  // run after the import, inside the measurement
};
// The goal: an import stays under 100 MB of peak resident memory, a few bytes
// per byte of the file. Reading a figure builds the body, which the element
// limit bounds. Run one case per process for a clean peak (--benchmark_filter).
const Case cases[] = {
    {"Import/1e6", 1000000, ""},
    {"ImportAndReadNumparts/1e6", 1000000, "GenePools[0][0].numparts;"},
    {"Import/1e5", 100000, ""},
};

void BM_ImportLongGenotype(benchmark::State& state, const Case& c) {
  TempDir home;
  AppFilesystem app;
  parseAppOptions(app, {"zylos", "-d" + home.path(), std::string("-D") + ZYLO_DATA_DIR});
  app.setup();
  std::string file = "org:\nname:Long\ngenotype:~\n" + std::string((size_t)c.sticks, 'X') + "~\n\n";
  home.write("long.gen", file);
  Simulator sim;
  int64_t peak = 0, peakNew = 0;
  for (auto _ : state) {
    sim.eval(SString("GenePools[0].clear();"));
    int64_t before = residentBytes(), beforeNew = allocatedBytes();
    resetPeakResidentBytes();
    resetPeakAllocatedBytes();
    sim.eval(SString("Simulator.import(\"long.gen\");"));
    sim.eval(SString(c.afterwards));
    peak = std::max(peak, peakResidentBytes() - before);
    peakNew = std::max(peakNew, peakAllocatedBytes() - beforeNew);
  }
  if (sim.eval(SString("return GenePools[0].size;")).getInt() != 1) state.SkipWithError("the file was not imported");
  state.counters["peak_MB"] = double(peak) / 1e6;
  state.counters["bytes_per_loaded_byte"] = double(peak) / double(file.size());
  state.counters["peak_new_MB"] = double(peakNew) / 1e6;  // of operator new alone
  state.counters["numparts"] = double(sim.eval(SString("return GenePools[0][0].numparts;")).getInt());
}

struct Registration {
  Registration() {
    for (const Case& c : cases)
      benchmark::RegisterBenchmark(c.name, BM_ImportLongGenotype, c)->Unit(benchmark::kMillisecond)->Iterations(3);
  }
} registration;

}  // namespace
