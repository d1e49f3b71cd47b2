// bench/desktop/render/effects/post_processing_bench.cpp - post-processing passes per second at 1280 × 1024: plain, with blur, with distortion (wall time: Mesa draws in its own threads).
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/base/frozen_file_system.h"
#include "desktop/render/effects/post_processing.h"
#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/render_surface.h"
#include "desktop/render/texture/render_tex.h"
#include "foundation/files/virt_file.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

void passes(benchmark::State& state, bool blur, bool distortion) {
  ensureBenchWindow();
  VirtFILE::selectFileSystem(&builtInFileSystem());
  RenderSurface pass;
  pass.setSize(kWidth, kHeight);
  // The surface is a local, so the current surface is reset to null after the loop, before this
  // one goes out of scope.
  RenderSurface::setCurrent(&pass);
  setViewport(0, 0, kWidth, kHeight);
  PostProcessing stage;
  stage.forceRedirect = true;
  stage.blur = blur;
  stage.distortion = distortion;
  // Set in every case, but only the Distortion case switches distortion on.
  stage.distortionK1 = 0.2f;
  for (auto _ : state) {
    stage.begin(0);
    stage.end();
    // Waits until GL has carried out the pass; without it an iteration could end with commands
    // merely queued.
    glFinish();
  }
  state.SetItemsProcessed(state.iterations());
  RenderSurface::setCurrent(nullptr);
  VirtFILE::selectFileSystem(nullptr);
}

// The two flags are blur, then distortion. The macro puts the function's name in front, so a
// filter has to match passes/PostProcessing/Plain.
BENCHMARK_CAPTURE(passes, PostProcessing/Plain, false, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(passes, PostProcessing/Blur, true, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(passes, PostProcessing/Distortion, false, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
