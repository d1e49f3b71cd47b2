// bench/canvas/world_user_input_bench.cpp - picking the part under the pointer among 1000 creatures of 10 parts, with allocations per pick.
#include "bench/allocation_counter.h"
#include "bench/sim/chain_genotype.h"
#include "canvas/world_user_input.h"
#include "model/geno.h"
#include "sim/camera/creature_selection.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include "tests/canvas/recording_grabber.h"
#include "tests/canvas/top_view.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times picking by pixel in a world of 1000 creatures, once on a known part and once near the
// view's corner. The creatures stand on a square grid, and the view is scaled to the world's size
// so that one projection gives the pixel to pick. A final pick checks that the case hit or missed
// as it should.
struct Case {
  const char* name;
  bool onAPart;  // else beyond the world's corner, out of every part's reach
};

const Case cases[] = {
    {"PickPart/1000x10/OnAPart", true},
    {"PickPart/1000x10/OnTheGround", false},
};

constexpr int CREATURES = 1000;
constexpr int PARTS = 10;
constexpr double SPACING = 8;

void runCase(benchmark::State& state, const Case& c) {
  Simulator simulator;
  // Finds the smallest square grid that holds everyone: 31 x 31 is 961, too few, so side becomes
  // 32 and the world 32 * 8 + 10 = 266 wide.
  int side = 1;
  while (side * side < CREATURES) side++;
  simulator.getWorld().setSize(side * SPACING + 10);
  LiveLibrary& populations = simulator.getPopulations();
  LiveGroup* group = populations.getPopulation(0);
  Creature* middle = nullptr;
  for (int i = 0; i < CREATURES; i++) {
    // Columns come from the remainder and rows from the quotient: creature 500 is in column 20,
    // row 15, at (165, 125). This c hides the case of the same name inside the loop.
    Creature* c = populations.createFromGeno(Geno(chainGenotype(PARTS, 5 + (i % side) * SPACING, 5 + (i / side) * SPACING)), group, 0);
    if (!c) {
      state.SkipWithError("a creature cannot be built");
      return;
    }
    if (i == CREATURES / 2) middle = c;
  }
  // The whole world in one 1000 x 800 view.
  TopView view;
  view.scale = 800 / (side * SPACING + 10);
  view.origin = Pt3D((side * SPACING + 10) / 2, (side * SPACING + 10) / 2, 0);
  CreatureSelection selection;
  std::vector<std::string> calls;
  WorldUserInput input(simulator, view, selection, nullptr, std::make_unique<RecordingGrabber>(calls));
  int at[2] = {995, 5};
  // Overwrites the corner pixel with the projected centre of a part of creature 500.
  if (c.onAPart) view.project(middle->getBody()->getPart(PARTS / 2)->pos, at);
  uint64_t before = allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(input.pickPart(at[0], at[1]));
  // Taken before the checking pick below, whose allocations would otherwise be counted.
  uint64_t after = allocationCount();
  if ((input.pickPart(at[0], at[1]) != nullptr) != c.onAPart) state.SkipWithError("the pick did not find what the case expects");
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_pick"] = benchmark::Counter(static_cast<double>(after - before) / state.iterations());
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
