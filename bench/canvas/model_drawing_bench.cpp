// bench/canvas/model_drawing_bench.cpp - drawing a 100-part living model and picking among 1 000 neurons.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/canvas/fixed_metrics_drawing.h"
#include "canvas/color_defs.h"
#include "canvas/ortho_projection.h"
#include "canvas/zylo_draw_toolkit_3d.h"
#include "model/geno.h"
#include "model/model.h"
#include "sim/camera/simple_camera.h"
#include "sim/camera/wireframe_appearance.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"

namespace {

// A chain of parts with neurons spread over them; every part gets a mechanical record.
struct LivingChain {
  // The model is built first from the generated text; the loop then needs its parts to place one
  // record at each part's position.
  LivingChain(int parts, int neurons) : model(Geno(genotype(parts, neurons).c_str(), "0", "", ""), Model::SHAPETYPE_UNKNOWN) {
    for (int i = 0; i < model.getPartCount(); i++) {
      mech.push_back(std::make_unique<MechPart>(model.getPart(i)->p, Orient::identity));
      // The slot holds a bare pointer while mech owns the record. Because the records are held
      // through unique_ptr, their addresses stay put when the vector grows.
      model.getPart(i)->userdata[bodyModelSlot()] = mech.back().get();
    }
  }
  ~LivingChain() {
    // This body runs before the members are destroyed, and mech goes before model, so without the
    // clearing the parts would briefly point at freed records.
    for (int i = 0; i < model.getPartCount(); i++) model.getPart(i)->userdata[bodyModelSlot()] = nullptr;
  }
  // Static, since it runs in the initializer list before model exists. genotype(3, 4) puts parts
  // at 0, 0.5 and 1, joins 0-1 and 1-2, and gives neurons to parts 0, 1, 2 and 0.
  static std::string genotype(int parts, int neurons) {
    std::string g = "p:\n";
    for (int i = 1; i < parts; i++) g += "p:" + std::to_string(i * 0.5) + "\nj:" + std::to_string(i - 1) + "," + std::to_string(i) + "\n";
    for (int i = 0; i < neurons; i++) g += "n:p=" + std::to_string(i % parts) + "\n";
    return g;
  }
  Model model;
  std::vector<std::unique_ptr<MechPart>> mech;
};

struct Scene {
  Scene() : projection(&camera) {
    projection.setViewportSize(800, 600);
    looks.setDefaults();
    kit.setAppearances(&looks);
    kit.setProjection(&projection);
    kit.resize(800, 600);
  }
  ColorDefs colors;
  WireframeAppearance looks;
  // Declared before projection, which is constructed with its address; colors likewise precedes
  // kit, and kit precedes out.
  SimpleCamera camera;
  OrthoProjection projection;
  ZyloDrawToolkit3D kit{&colors};
  FixedMetricsDrawing out{&kit};
};

void DrawModel100(benchmark::State& state) {
  LivingChain body(100, 100);
  Scene s;
  for (auto _ : state) s.kit.drawModel(&body.model, -1);
  state.SetItemsProcessed(state.iterations());
  state.counters["parts"] = body.model.getPartCount();
}

void FindNeuro1000(benchmark::State& state) {
  LivingChain body(10, 1000);
  Scene s;
  int i = 0;
  // The pointer sweeps x from 400 to 463 at a fixed height, so successive picks don't repeat one
  // query.
  for (auto _ : state) benchmark::DoNotOptimize(s.kit.findNeuro(&body.model, 400 + (i++ & 63), 300));
  state.SetItemsProcessed(state.iterations());
  state.counters["neurons"] = body.model.getNeuroCount();
}

}  // namespace

BENCHMARK(DrawModel100);
BENCHMARK(FindNeuro1000);
