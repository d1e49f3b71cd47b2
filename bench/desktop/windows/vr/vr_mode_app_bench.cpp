// bench/desktop/windows/vr/vr_mode_app_bench.cpp - frames per second of the whole application in VR mode, the panel's GUI drawn into its texture every frame.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/app_shell.h"
#include "desktop/app/gl_display.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/windows/vr/gl_display_vr_link.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include "desktop/windows/vr/vr_view.h"
#include "desktop/windows/vr/vr_welcome.h"
#include "tests/desktop/gui/tap_control.h"
#include "tests/desktop/windows/shipped_resources.h"
#include "tests/foundation/temp_dir.h"
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Vivarion's start: the application with VR mode over the shipped data, drawn
// by the GUI; display mode 1, then "Continue" and the welcome's fade.
void BM_VRModeAppFrame(benchmark::State& state) {
  ensureBenchWindow(kWidth, kHeight);
  TempDir dir;
  const std::string home = dir.path() + "/home", res = dir.path() + "/res";
  std::filesystem::create_directories(home);
  copyShippedResources(ZYLO_DATA_DIR, res);
  std::vector<std::string> args = {"Vivarion", "-d" + home, "-D" + res};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  guiServices() = GUIServices();
  appInstallPlatformServices();
  installAppLifecycle();
  installVRMode();
  guiEarlyInit(int(args.size()), argv.data());
  GUIScreen screen;
  screen.width = kWidth;
  screen.height = kHeight;
  screen.dpi = 96;
  guiInit(screen, int(args.size()), argv.data());
  for (int i = 0; i < 10 && guiStartupState() != 0; i++) guiRender();
  GLDisplay* display = appScreen() ? appScreen()->displayObject() : nullptr;
  if (guiStartupState() != 0 || !display) {
    state.SkipWithError("the application did not start");
    guiShutdown();
    return;
  }
  display->setMode(GLDisplayVRLink::MODE_VR);
  guiRender();
  VRAppGUI* app = vrAppGUI();
  if (app && app->welcome()) tapControl(app->welcome()->continueButton());
  // The welcome fades out in half a second of the application's clock.
  for (int i = 0; i < 1000 && app && app->welcome(); i++) guiRender();
  if (!app || app->welcome() || !app->view()->visible) {
    state.SkipWithError("VR mode was not entered");
    guiShutdown();
    return;
  }
  for (auto _ : state) {
    guiRender();
    glFinish();
  }
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  guiShutdown();
  guiServices() = GUIServices();
}
BENCHMARK(BM_VRModeAppFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
