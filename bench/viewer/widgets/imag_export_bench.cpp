// bench/viewer/widgets/imag_export_bench.cpp - frames per second of a continuous image export of a 1280 × 1024 view, PPM and JPEG.
#include "bench/desktop/render/gl_bench_window.h"
#include "foundation/containers/callback_list.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"
#include "sim/camera/simple_camera.h"
#include "tests/foundation/temp_dir.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/widgets/imag_export.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

// Each iteration: one simulation step, the draw it asks for, and the file written.
void BM_ImageExportFrame(benchmark::State& state) {
  ensureBenchWindow(kWidth, kHeight);
  TempDir out;
  StdioFileSystem files;
  VirtFileSystem* saved = VirtFILE::vfs;
  VirtFILE::selectFileSystem(&files);
  SimpleCamera camera;
  SSGViewScene scene;
  scene.backcolor = 0x336699;
  SSGView view(&camera, &scene);
  view.resize(kWidth, kHeight);
  CallbackList steps;
  ImagExport exporter(&view, &steps);
  exporter.outputDirectory = out.path().c_str();
  exporter.fileNamePattern = "frame.img";  // one file, overwritten: the disk does not fill
  exporter.format = int32_t(state.range(0));
  exporter.enable();
  for (auto _ : state) {
    steps.action(0);
    view.draw();
  }
  if (!exporter.enabled) state.SkipWithError("the export switched itself off");
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  VirtFILE::selectFileSystem(saved);
}
BENCHMARK(BM_ImageExportFrame)->ArgName("format")->Arg(ImagExport::PPM)->Arg(ImagExport::JPEG)->Unit(benchmark::kMillisecond);

}  // namespace
