// bench/canvas/signal_view_bench.cpp - the automatic signal map and labels of a 1280-pixel view (64 × 64 receive queries) per frame.
#include "bench/allocation_counter.h"
#include "bench/canvas/fixed_metrics_drawing.h"
#include "canvas/signal_view.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_source.h"
#include "sim/camera/camera.h"
#include "sim/simulator/simulator.h"
#include "tests/canvas/top_view.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Times redrawing a signal view while 10 or 100 sources feed one channel. The sources, a fixed top
// view and a motionless camera are set up first, so each frame repeats the same work on the same
// scene. Allocations are counted around the loop alone and reported per frame.
struct Case {
  const char* name;
  int sources;
};

const Case cases[] = {{"SignalMapFrame/1280px/10Sources", 10}, {"SignalMapFrame/1280px/100Sources", 100}};

class StillCamera : public Camera {
 public:
  // The camera's answers must agree with each other: the position is 60 straight above this
  // target, which is the distance returned below.
  Pt3D getTarget() override { return Pt3D(50, 50, 0); }
  Orient getOrient() override { return Orient::identity; }
  Pt3D getPosition() override { return Pt3D(50, 50, 60); }
  double getDistance() override { return 60; }
  double getViewAngle() override { return 45; }
};

void runCase(benchmark::State& state, const Case& c) {
  Simulator simulator;
  SigChannel* channel = simulator.getSignalChannels().get(SString("food"), true);
  // The vector owns the sources and the channel is given bare pointers. Being declared after
  // simulator, it is destroyed first, while the channel still exists.
  std::vector<std::unique_ptr<SigSource>> sources;
  for (int i = 0; i < c.sources; i++) {
    sources.push_back(std::make_unique<SigSource>(true, nullptr));
    // 37 and 61 share no factor with 100, so 100 sources get 100 different places without a random
    // generator; source 3 lands at (11, 83) with power 4.
    sources.back()->setLocation(Pt3D((i * 37) % 100, (i * 61) % 100, 0));
    sources.back()->power = 1 + i % 7;
    channel->add(sources.back().get());
  }
  TopView projection;
  projection.size[0] = 1280;
  projection.size[1] = 800;
  projection.origin = Pt3D(50, 50, 0);
  projection.scale = 8;
  StillCamera camera;
  SignalView view(simulator.getSignalView(), simulator.getSignalChannels(), &projection, camera, &simulator.getVM(),
                  &simulator.getUserCode());
  FixedMetricsDrawing backEnd(&view);
  view.resize(1280, 800);
  simulator.getSignalView().mode = SignalViewSettings::MODE_AUTOMATIC;
  const uint64_t allocations = allocationCount();
  for (auto _ : state) view.draw();
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations_per_frame"] =
      double(allocationCount() - allocations) / double(std::max<int64_t>(1, state.iterations()));
  benchmark::DoNotOptimize(backEnd.calls);
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
