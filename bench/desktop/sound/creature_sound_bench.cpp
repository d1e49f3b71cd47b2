// bench/desktop/sound/creature_sound_bench.cpp - one frame of creature sounds over 100 bodies of 20 parts in contact.
#include "bench/allocation_counter.h"
#include "desktop/sound/creature_sound.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/sound_cache.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "tests/desktop/sound/fake_sound_engine.h"
#include <benchmark/benchmark.h>

namespace {

// Measures one sound update per frame for a crowd of sliding bodies, once with steady joint stress
// and once with stress that swings. The scene is built once over a fake engine; each iteration
// then advances the step counter and updates the sounds, with allocations counted around the loop.
constexpr int BODIES = 100;
constexpr int PARTS = 20;

char creatureStandIn;  // only its address is used

struct Case {
  const char* name;
  bool stressChanges;  // the joints' stress swings every frame, so stress sounds start
};

const Case cases[] = {
    {"CreatureSoundUpdate/AllSliding", false},
    {"CreatureSoundUpdate/AllSlidingStressSwings", true},
};

void runCase(benchmark::State& state, const Case& c) {
  auto* engine = new FakeSoundEngine;
  setGlobalSoundEngine(engine);
  {
    MechWorld world;
    int64_t step = 0;
    EnergyTransferManager transfers(&step);
    for (int b = 0; b < BODIES; b++) {
      auto* body = new MechObject;
      body->creature = reinterpret_cast<Creature*>(&creatureStandIn);
      for (int p = 0; p < PARTS; p++) {
        // Fixed speeds and depths: a fixed scene, every part sliding with its own loudness.
        MechPart* part = body->addPart(Pt3D(b * 5.0, p * 0.5, 0));
        part->contact = 1;
        // Speeds take 13 values from 0.001 to 0.013: body 5, part 10 gives 15 % 13 = 2, so 0.003.
        part->v = Pt3D(0.001 * (1 + (b + p) % 13), 0, 0);
        part->anchor = part->pos + Pt3D(0, 0, 0.05 + 0.01 * (p % 5));
        // Links each part to the one before it, a chain of 19 joints per body.
        if (p > 0) body->addJoint(body->getPart(p - 1), part);
      }
      world.add(body);
    }
    CreatureSound sound(&world, &transfers);
    uint64_t before = allocationCount();
    int frame = 0;
    for (auto _ : state) {
      if (c.stressChanges)
        for (int b = 0; b < BODIES; b++)
          for (int j = 0; j < world.getObject(b)->getJointCount(); j++)
            world.getObject(b)->getJoint(j)->positionError = Pt3D(frame % 2 ? 0.1 : 0.0, 0, 0);
      // The world itself is never stepped, so the counter is moved by hand and the parts stay
      // where they were put.
      world.stepCounter++;
      frame++;
      sound.update();
    }
    uint64_t after = allocationCount();
    state.SetItemsProcessed(state.iterations() * BODIES * PARTS);
    state.counters["allocs_per_frame"] = benchmark::Counter(double(after - before) / double(state.iterations()));
  }
  // The cache is emptied while the engine still exists, and the global pointer is cleared before
  // the delete so that it never dangles.
  soundCache().clear();
  setGlobalSoundEngine(nullptr);
  delete engine;
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
