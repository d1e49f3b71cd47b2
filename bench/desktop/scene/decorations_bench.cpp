// bench/desktop/scene/decorations_bench.cpp - one wind tick of a 4 096-blade grass patch, of 100 pennants and of 100 ropes of 100 points.
#include "desktop/scene/decorations/choragiewka.h"
#include "desktop/scene/decorations/linka.h"
#include "desktop/scene/decorations/zarosla3d.h"
#include "desktop/scene/render_pass.h"
#include "desktop/scene/szmatex/szmatex.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A current pass and a blowing wind whose tick moves on every step.
struct WindyFrames {
  WindyFrames() {
    RenderPass::makeCurrent(&pass);
    wind.setWind(120, 40);
  }
  // The current pass is global and points at the member below, so it is reset before that member
  // is destroyed.
  ~WindyFrames() { RenderPass::setCurrent(nullptr); }
  // Moves the wind's tick, the frame number and the clock together, so whichever of them an object
  // compares, it sees a new frame. The clock runs at 50 frames a second.
  void step() {
    wind.tick++;
    pass.frameNumber++;
    pass.frameTime += 0.02f;
  }
  RenderPass pass;
  Szmatex wind;
};

// One decoration to measure, in two stages: setup runs once, untimed, and the function it returns
// is called on every timed step.
struct Case {
  const char* name;
  // Builds the nodes on the wind; returns how to prepare them all.
  std::function<std::function<void()>(Szmatex&, std::vector<std::unique_ptr<INode3D>>&)> setup;
};

const Case kCases[] = {
    {"Grass4096Blades",
     [](Szmatex& wind, std::vector<std::unique_ptr<INode3D>>& nodes) {
       auto* grass = new Zarosla3D(4, 60);
       grass->windSource = &wind;
       // 64 rows of 64 blades, 5 apart: the last, i = 4095, stands at x = 315, z = 315.
       for (int i = 0; i < 4096; i++) grass->addBlade({float(i % 64) * 5, 0, float(i / 64) * 5});
       // The list takes ownership, while the closure below keeps a bare pointer, so the closure
       // may be called only as long as the list lives.
       nodes.emplace_back(grass);
       return std::function<void()>([grass] { grass->prepare(); });
     }},
    {"Pennants100",
     [](Szmatex& wind, std::vector<std::unique_ptr<INode3D>>& nodes) {
       std::vector<Choragiewka*> all;
       for (int i = 0; i < 100; i++) {
         auto* pennant = new Choragiewka(80, 20);
         pennant->windSource = &wind;
         pennant->setPosition({float(i) * 30, 100, 0});
         nodes.emplace_back(pennant);
         all.push_back(pennant);
       }
       // The vector of pointers is captured by value, because the local one is gone once setup
       // returns.
       return std::function<void()>([all] {
         for (Choragiewka* p : all) p->prepare();
       });
     }},
    {"Ropes100Of100Points",
     [](Szmatex& wind, std::vector<std::unique_ptr<INode3D>>& nodes) {
       std::vector<Linka*> all;
       for (int i = 0; i < 100; i++) {
         // Each rope spans the same offset of (50, 10, 20), about 55 units in a straight line,
         // shifted by one unit along x from the one before.
         auto* rope = new Linka(nullptr, {float(i), 0, 0}, nullptr, {float(i) + 50, 10, 20}, 100, -1.5f);
         rope->windSource = &wind;
         nodes.emplace_back(rope);
         all.push_back(rope);
       }
       return std::function<void()>([all] {
         for (Linka* r : all) r->prepare();
       });
     }},
};

void BM_DecorationTick(benchmark::State& state, const Case& c) {
  // Declared before the nodes, so the wind they point to is destroyed after them.
  WindyFrames frames;
  std::vector<std::unique_ptr<INode3D>> nodes;
  const std::function<void()> prepareAll = c.setup(frames.wind, nodes);
  for (auto _ : state) {
    frames.step();
    prepareAll();
  }
  // An item is one tick of the whole set, not one blade, pennant or rope.
  state.SetItemsProcessed(state.iterations());
}

// Initialising this constant registers the cases before main runs. kCases stands above it in the
// same file, so it is already filled by then.
const bool kRegistered = [] {
  for (const Case& c : kCases)
    benchmark::RegisterBenchmark((std::string("BM_DecorationTick/") + c.name).c_str(), BM_DecorationTick, c)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
