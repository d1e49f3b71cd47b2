// bench/sim/energy_particles_bench.cpp - energy transfer update and particle update per step, with allocations per step.
//
// Pairs of creatures keep giving energy part to part, so the particle store
// fills and every watch tries to emit in each step. With a full store the
// limit warning is logged once per step: its message is the one allocation.
#include "bench/allocation_counter.h"
#include "foundation/containers/callback_list.h"
#include "model/geno.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "sim/population/creature.h"
#include "sim/energy/energy_particles.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/physics/mech_object.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Case {
  const char* name;
  int pairs;
  int limit;  // enpa_total_limit
};

const Case cases[] = {
    {"TenPairs", 10, 1000},
    {"HundredPairs/FullStore", 100, 1000},
};

void runCase(benchmark::State& state, const Case& c) {
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  int64_t step = 1;
  CallbackList stepCallbacks;
  EnergyTransferManager manager{&step};
  std::vector<std::unique_ptr<Creature>> creatures;
  for (int i = 0; i < 2 * c.pairs; i++) {
    creatures.push_back(
        std::make_unique<Creature>(config, Geno(SString("//0\np:\np:2\nj:0,1\n")), false, nullptr, true, 0));
    creatures.back()->setTransferManager(&manager);
    creatures.back()->moveBy(Pt3D(0, 3.0 * i, 0), false);
  }
  EnergyParticles particles(manager, stepCallbacks);
  particles.setTotalLimit(c.limit);
  particles.addUser();
  uint64_t allocations = 0, steps = 0;
  for (auto _ : state) {
    uint64_t before = allocationCount();
    for (int i = 0; i < c.pairs; i++) {
      Creature& giver = *creatures[2 * i];
      Creature& taker = *creatures[2 * i + 1];
      giver.energy = 100;
      giver.transferEnergy(&taker, false, giver.getBody()->getPart(1), taker.getBody()->getPart(0), 7);
    }
    manager.update();
    stepCallbacks.action(0);
    step++;
    allocations += allocationCount() - before;
    steps++;
  }
  state.counters["particles"] = particles.getParticleCount();
  state.counters["allocations/step"] = steps ? static_cast<double>(allocations) / steps : 0;
  particles.removeUser();
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
