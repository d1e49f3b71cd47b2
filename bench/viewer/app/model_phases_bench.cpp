// bench/viewer/app/model_phases_bench.cpp - the developmental phases of a 200-part genotype: building the phase model, and showing every phase in the model scene.
#include "canvas/selection_group.h"
#include "model/geno.h"
#include "model/model.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "viewer/app/model_checkpoint_support.h"
#include "viewer/app/preconfigured_genetics.h"
#include "viewer/scene/gl_model_scene.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// The scene graph library wants a GL context before its first node.
void ensureContext() {
  static bool open = [] {
    int argc = 1;
    char name[] = "viewer_phases_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(name);
    SSGLoaderExt::initSceneGraph();
    return true;
  }();
  (void)open;
}

class Phases : public ModelCheckpointSupport {
 public:
  using ModelCheckpointSupport::ModelCheckpointSupport;
  void animate() override {}
};

// 199 sticks in a row: 200 parts, one phase a stick.
struct LongBody {
  LongBody() {
    ensureContext();
    parent.compiler = &compiler;
    builder.setTexturesMode(0);
  }
  PreconfiguredGenetics genetics;
  Geno geno{SString(std::string(199, 'X').c_str())};
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  GeomBuilder builder{&parent, &vm, SSGViewScene::getParamTable()};
  GLModelScene scene{config, builder};
  SelectionGroup group;
  Phases phases{group, scene};
};

void BM_BuildPhaseModel(benchmark::State& state) {
  LongBody body;
  for (auto _ : state) {
    state.PauseTiming();
    body.phases.showGeno(&body.geno, true);
    state.ResumeTiming();
    body.phases.setPosition(0.5f);
    benchmark::DoNotOptimize(body.phases.getPhaseModel());
  }
  state.counters["checkpoints"] = body.phases.getPhaseModel()->getCheckpointCount();
}
BENCHMARK(BM_BuildPhaseModel)->Unit(benchmark::kMillisecond);

// Every phase once, from the first checkpoint to the final model.
void BM_SwitchThroughAllPhases(benchmark::State& state) {
  LongBody body;
  body.phases.showGeno(&body.geno, true);
  body.phases.setPosition(0.5f);
  const int n = body.phases.getPhaseModel()->getCheckpointCount();
  for (auto _ : state) {
    for (int i = 0; i <= n - 1; i++) body.phases.setPosition(float(i) + 0.1f);
    body.phases.setPosition(float(n - 1));
  }
  state.counters["phases"] = n + 1;
}
BENCHMARK(BM_SwitchThroughAllPhases)->Unit(benchmark::kMillisecond);

}  // namespace
