// bench/viewer/style/visual_model_bench.cpp - updates of 100 visual models of 20 parts whose bodies move every frame.
#include "bench/allocation_counter.h"
#include "model/geno.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/visual_model.h"
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int MODELS = 100, PARTS = 20;

// A transform per part, placed at its body part at every update: what a plain style does.
constexpr const char* STYLE =
    "function default_part_build() {\n"
    "  GeomBuilder.addTransform(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode;\n"
    "}\n"
    "function default_part_update() {\n"
    "  Element.useMechPart();\n"
    "  GeomBuilder.matrixReset(); GeomBuilder.matrixPosition1(MechPart.pos); GeomBuilder.setMatrix(Element.node);\n"
    "}\n";

std::string chain() {
  // Writes the parts first and then the joints, which name parts by index. With PARTS = 20 the
  // lines run p:0 to p:19, then j:0,1 to j:18,19. The second loop stops one short, since 20 parts
  // in a row have 19 joints.
  std::string f0 = "//0\n";
  for (int i = 0; i < PARTS; i++) f0 += "p:" + std::to_string(i) + "\n";
  for (int i = 0; i + 1 < PARTS; i++) f0 += "j:" + std::to_string(i) + "," + std::to_string(i + 1) + "\n";
  return f0;
}

void BM_VisualModelUpdate(benchmark::State& state) {
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  ZyloScriptCompiler compiler;
  VMCode parent;
  parent.compiler = &compiler;
  VMachine vm;
  GeomBuilder builder(&parent, &vm, nullptr);
  builder.code.setSource(SString(STYLE));
  std::vector<std::unique_ptr<Creature>> creatures;
  std::vector<std::unique_ptr<VisualModel>> models;
  const Geno geno{SString(chain().c_str())};
  for (int i = 0; i < MODELS; i++) {
    // Held by pointer, so a creature stays at its address when the vector grows; the model built
    // on the next line is tied to this creature's Model.
    creatures.push_back(std::make_unique<Creature>(config, geno, false, nullptr, true, 0));
    models.push_back(std::make_unique<VisualModel>(builder, creatures.back()->getModel()));
    // One update before timing keeps first-time work out of both the measured time and the
    // allocation count.
    models.back()->update();
  }
  const uint64_t allocationsBefore = allocationCount();
  for (auto _ : state) {
    for (int i = 0; i < MODELS; i++) {
      // Moves the body so that each update has new part positions to carry into the transforms.
      // The move runs inside the timed loop, so its time and any allocations it makes count
      // towards the results.
      creatures[i]->getBody()->move(Pt3D(0.001, 0, 0));
      models[i]->update();
    }
  }
  const double updates = static_cast<double>(state.iterations()) * MODELS;
  state.counters["updates/s"] = benchmark::Counter(updates, benchmark::Counter::kIsRate);
  state.counters["allocs/update"] = static_cast<double>(allocationCount() - allocationsBefore) / updates;
  // The visual models go before the creatures they were built on. Since models is declared after
  // creatures, destruction at the end of the scope would keep the same order.
  models.clear();
}
BENCHMARK(BM_VisualModelUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
