// bench/viewer/scene/gl_world_scene_bench.cpp - frames of the world scene with 10 000 dust particles, and with 50 creatures of 20 parts.
#include "bench/desktop/render/gl_bench_window.h"
#include "model/geno.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "sim/camera/simple_camera.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/population/creature.h"
#include "sim/simulator/simulator.h"
#include "viewer/scene/gl_world_scene.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/visual_style.h"
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times frames drawn through the view, once over a still field of dust and once over creatures
// whose bodies are moved before every frame. Both runs build a World, fill its simulator's
// MechWorld, then make a GLWorldScene over it and size the view. The simulator is not stepped, so
// the timed loops hold only the drawing and, for the creatures, the moves.
constexpr int kWidth = 640, kHeight = 480;

// A plain box per part and per joint, moved at every update, with shadows.
constexpr const char* BOX_STYLE =
    "function default_model_build() { VisualModel.partshadow = 0.3; VisualModel.jointshadow = 0.3; }\n"
    "function default_part_build() {\n"
    "  GeomBuilder.addTransform(GeomBuilder.rootNode); Element.node = GeomBuilder.currentNode;\n"
    "  VertexBuilder.newQuads(); VertexBuilder.addVertex(0, -0.2, -0.2); VertexBuilder.addVertex(0, 0.2, -0.2);\n"
    "  VertexBuilder.addVertex(0, 0.2, 0.2); VertexBuilder.addVertex(0, -0.2, 0.2);\n"
    "  GeomBuilder.add(VertexBuilder.node);\n"
    "}\n"
    "function default_part_update() {\n"
    "  Element.useMechPart(); GeomBuilder.matrixReset(); GeomBuilder.matrixPosition1(MechPart.pos);\n"
    "  GeomBuilder.setMatrix(Element.node);\n"
    "}\n";

// The order of the members matters, as later ones are built from earlier ones: the builder from
// the simulator's code and VM, the style from builder and options, the view from the camera.
struct World {
  World() {
    ensureBenchWindow(kWidth, kHeight);
    SSGLoaderExt::initSceneGraph();
    ssgSetCurrentOptions(&options);
    camera.setTarget(Pt3D(10, 10, 0));
    camera.setDistance(30);
  }
  // The library keeps a plain pointer to options, so it is cleared before that member is
  // destroyed.
  ~World() { ssgSetCurrentOptions(nullptr); }

  Simulator simulator;
  GeomBuilder builder{&simulator.getUserCode(), &simulator.getVM(), SSGViewScene::getParamTable()};
  SSGLoaderExt options;
  VisualStyle style{builder, options, &simulator};
  SimpleCamera camera;
  SSGView view{&camera, nullptr};
};

void BM_DustFrame(benchmark::State& state) {
  World w;
  w.style.setDust(1);
  MechWorld& mech = w.simulator.getMechWorld();
  // Rows of 100 particles 0.2 apart, at seven heights in turn: i = 1234 gives x = 34 * 0.2 = 6.8,
  // y = 12 * 0.2 = 2.4 and z = 2 * 0.1 = 0.2.
  for (int i = 0; i < MechWorld::DUST_CAPACITY; i++)
    mech.addDust(Pt3D(i % 100 * 0.2, i / 100 * 0.2, (i % 7) * 0.1), Pt3D(0, 0, 0), 1, 0.2f);
  GLWorldScene scene(w.builder, w.simulator, &w.view);
  w.view.resize(kWidth, kHeight);
  for (auto _ : state) {
    w.view.draw();
    glFinish();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DustFrame)->Unit(benchmark::kMillisecond);

void BM_FiftyCreaturesFrame(benchmark::State& state) {
  World w;
  w.builder.code.setSource(SString(BOX_STYLE));
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  std::string f0 = "//0\n";
  for (int p = 0; p < 20; p++) f0 += "p:" + std::to_string(p * 0.5) + ",0,0.5\n";
  // A chain of 20 parts takes 19 joints, so j starts at 1 and ties part j - 1 to part j: the first
  // line is j:0,1 and the last j:18,19.
  for (int j = 1; j < 20; j++) f0 += "j:" + std::to_string(j - 1) + "," + std::to_string(j) + "\n";
  std::vector<std::unique_ptr<Creature>> creatures;
  for (int i = 0; i < 50; i++) {
    creatures.push_back(std::make_unique<Creature>(config, Geno(SString(f0.c_str())), false, nullptr, true, 0));
    // Five columns 4 apart and ten rows 2 apart, by integer division: i = 7 gives the offset (8,
    // 2, 0).
    creatures.back()->getBody()->move(Pt3D(i % 5 * 4, i / 5 * 2, 0));
    w.simulator.getMechWorld().add(creatures.back()->getBody());
  }
  GLWorldScene scene(w.builder, w.simulator, &w.view);
  w.view.resize(kWidth, kHeight);
  for (auto _ : state) {
    for (auto& c : creatures) c->getBody()->move(Pt3D(0, 0, 0.001));
    w.view.draw();
    glFinish();
  }
  // The vector is declared after w and so destroyed before it; the bodies leave the world while
  // both still exist.
  for (auto& c : creatures) w.simulator.getMechWorld().remove(c->getBody());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiftyCreaturesFrame)->Unit(benchmark::kMillisecond);

}  // namespace
