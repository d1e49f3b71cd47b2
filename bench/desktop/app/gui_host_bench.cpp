// bench/desktop/app/gui_host_bench.cpp - frames per second of the host's demo screen, rendered through the GUI entry points.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/app/app_shell.h"
#include "desktop/app/demo_screen.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/render/effects/startup_splash.h"
#include <GL/glew.h>
#include <benchmark/benchmark.h>

namespace {

// Starts the GUI through its entry points on a 320 x 240 screen, lets startup run, then times
// whole rendered frames of the demo screen and shuts the GUI down.
void demoFrames(benchmark::State& state) {
  ensureBenchWindow();
  appInstallPlatformServices();
  installDemoScreen();
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  GUIScreen screen;
  screen.width = 320;
  screen.height = 240;
  screen.dpi = 96;
  screen.safeWidth = screen.width;
  screen.safeHeight = screen.height;
  guiEarlyInit(1, argv);
  guiInit(screen, 1, argv);
  // Startup gets at most four untimed frames and stops early once its state reaches 0.
  for (int i = 0; i < 4 && guiStartupState() != 0; i++) guiRender();
  StartupSplash::instance().fadeEnd = 0;
  for (auto _ : state) {
    guiRender();
    // Waits until GL has finished the frame, so its rendering is included in the measured time.
    glFinish();
  }
  state.SetItemsProcessed(state.iterations());
  guiShutdown();
}

BENCHMARK(demoFrames)->Name("GUIHost/DemoScreenFrames")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
