// viewer/app/main.cpp - zylos-vandor: start-up, the genotype viewer and show modes, the idle step and console mode.
#include "canvas/autosized_canvas_window.h"
#include "canvas/canvas_string_wrap_label.h"
#include "canvas/canvas_window_container.h"
#include "canvas/creature_charts_manager.h"
#include "canvas/dyna_chart.h"
#include "canvas/dyna_chart_2d.h"
#include "canvas/neuro_diagram.h"
#include "canvas/sim_stats_charts_manager.h"
#include "canvas/window_object.h"
#include "canvas/world_user_input.h"
#include "cli/class_browser.h"
#include "cli/command_line_interface.h"
#include "cli/pov_export.h"
#include "cli/simulator_browser.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/files/stdio_file.h"
#include "foundation/files/virt_file.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/log/logger_to_stdout.h"
#include "foundation/param/feature_string.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/platform/platform.h"
#include "foundation/text/sstring.h"
#include "model/geno.h"
#include "shell/manipulator.h"
#include "shell/pacing_clock.h"
#include "shell/show_manager.h"
#include "sim/camera/creature_selection.h"
#include "sim/camera/creatures_camera.h"
#include "sim/simulator/simulator.h"
#include "viewer/app/genotype_viewer.h"
#include "viewer/app/main_menu.h"
#include "viewer/app/preconfigured_genetics.h"
#include "viewer/app/property_window.h"
#include "viewer/app/show_hooks.h"
#include "viewer/app/user_events.h"
#include "viewer/app/vandor_event_popup.h"
#include "viewer/app/vandor_display.h"
#include "viewer/app/vandor_options.h"
#include "viewer/app/visual_style_link.h"
#include "viewer/scene/gl_world_scene.h"
#include "viewer/scene/glut_canvas.h"
#include "viewer/scene/ssg_view_ext.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/widgets/imag_export.h"
#include <GL/glut.h>
#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the idle step and the signal handler reach; set while show mode runs.
struct ShowObjects {
  Simulator* simulator = nullptr;
  VandorDisplay* display = nullptr;
  CommandLineInterface* cli = nullptr;
  ShowManager* shows = nullptr;
  CreaturesCamera* camera = nullptr;
  GLUTCanvas* canvas = nullptr;
  CanvasWindowContainer* windows = nullptr;
  bool quiet = false;
  PropertyWindow* showWindow = nullptr;
  PropertyWindow* styleWindow = nullptr;
};
ShowObjects show;

std::atomic<bool> selectionChanged{false};
// Kept by the idle step so that the signal handler knows, without a lock, whether a stop can be asked for.
std::atomic<bool> simulationRunning{false};
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Ctrl+C: the first opens the console; the next stops a running simulation, else ends the program.
void consoleSignal(int) {
  VandorDisplay* display = show.display;
  if (!display) return;
  if (!display->stopped) {
    display->stopped = true;
  } else if (simulationRunning && !stopRequested) {
    stopRequested = true;
  } else {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
  }
}

// Arguments, -f files and console lines are the user's own commands (they may name any place).
void processUserInput(CommandLineInterface& cli) {
  const int32_t wasActive = show.simulator->userCommandActive;
  show.simulator->userCommandActive = 1;
  cli.processInput();
  show.simulator->userCommandActive = wasActive;
}

void runLine(CommandLineInterface& cli, const SString& line) {
  cli.input.appendLine(line.c_str());
  processUserInput(cli);
  cli.output.printPending(true);
}

void runFile(CommandLineInterface& cli, const char* name) {
  SString text;
  loadSString(name, text, "ZylosVandor");
  cli.input.append(text.c_str());
  cli.input.closeLine();
  processUserInput(cli);
  cli.output.printPending(true);
}

void runHookIfDefined(ShowManager& shows, ShowManager::Hook hook) {
  if (shows.isHookDefined(hook)) shows.runHook(hook);
}

[[noreturn]] void endProgram() {
  std::fflush(nullptr);
  std::exit(0);
}

// Commands from standard input until console mode ends; the end of input ends the program.
void consoleMode() {
  VandorDisplay& display = *show.display;
  CommandLineInterface& cli = *show.cli;
  while (display.stopped) {
    display.setSimsteps(0);
    if (!show.quiet) {
      std::fputs(cli.prompt.c_str(), stdout);
      std::fflush(stdout);
    }
    char buffer[4096];
    bool ended = false;
    while (cli.input.lineCount() == 0) {
      if (!std::fgets(buffer, sizeof buffer, stdin)) {
        cli.input.flushPartialLine();
        ended = true;
        break;
      }
      cli.input.append(buffer);
    }
    processUserInput(cli);
    cli.output.printPending(true);
    // What the command printed shows before the window takes over again.
    std::fflush(stdout);
    if (ended || display.quitRequested) endProgram();
  }
}

// size: int[2], width and height.
void windowResized(void*, intptr_t size) {
  const int* wh = reinterpret_cast<const int*>(size);
  show.display->setSize(wh[0], wh[1]);
  show.windows->setSize(wh[0], wh[1]);
  runHookIfDefined(*show.shows, ShowManager::ON_RESIZE);
}

void idleStep() {
  VandorDisplay& display = *show.display;
  ShowManager& shows = *show.shows;
  const double now = display.beginFrame();
  shows.setCurrentTime(now);
  const double frameTime = std::min(display.getFrameTime(), 1.0);
  if (selectionChanged.exchange(false)) runHookIfDefined(shows, ShowManager::ON_SELECTION_CHANGE);
  show.canvas->refresh();
  if (stopRequested.exchange(false)) show.simulator->requestStop(false);
  display.runSimulation();
  simulationRunning = !show.simulator->isIdle();
  runHookIfDefined(shows, ShowManager::ON_SHOW_STEP);
  show.cli->output.printPending(false);
  shows.checkShowSwitch();
  consoleMode();
  if (display.quitRequested) endProgram();
  if (display.drawRequested.exchange(false)) display.stopped = true;
  show.showWindow->rebuildIfPending();
  show.styleWindow->rebuildIfPending();
  if (show.windows->refreshRequested) show.windows->refresh();
  show.camera->tick(frameTime);
}

int runShowMode(int argc, char** argv, const VandorOptions& options, const std::string& title) {
  int status = 0;
  {
    Simulator simulator;
    Simulator::setCurrent(&simulator);
    simulator.init();
    GeomBuilder geomBuilder(&simulator.getUserCode(), &simulator.getVM(), SSGViewScene::getParamTable());
    CreatureSelection selection;
    CreaturesCamera camera(&selection, &simulator.getWorld());
    camera.cam_world = 1;
    POVExport exporter(&simulator, &simulator.stepCallbacks, &camera);
    simulator.getGlobalCode().addObject(&exporter.getParam());
    SSGLoaderExt loaderOptions;
    loaderOptions.textureLoader = &geomBuilder.textures;
    ssgSetCurrentOptions(&loaderOptions);
    VisualStyle style(geomBuilder, loaderOptions, &simulator);
    VisualStyleLink styleLink(style);
    style.tex = options.textureMode;
    style.setStyle(SString("standard"));
    SSGViewExt view(&camera, nullptr);
    GLWorldScene scene(geomBuilder, simulator, &view);
    ImagExport imageExport(&view, &simulator.stepCallbacks, &simulator);
    SystemPacingClock clock;
    VandorDisplay display(simulator, clock);
    simulator.runningInterface = &display;
    CanvasWindowContainer windows;
    // Windows that the ini script opens (the log, say) are placed in the window as it will open.
    windows.setSize(GLUTCanvas::START_SIZE, GLUTCanvas::START_SIZE);
    display.setSize(GLUTCanvas::START_SIZE, GLUTCanvas::START_SIZE);
    display.setLogContainer(&windows);
    display.setRootCanvas(&windows);
    CanvasStringWrapLabel bannerLabel;
    bannerLabel.horizontalAlign = bannerLabel.verticalAlign = 1;
    bannerLabel.red = bannerLabel.green = bannerLabel.blue = 255;
    AutosizedCanvasWindow bannerWindow(0, "", &bannerLabel, nullptr);
    bannerWindow.percentWidth = bannerWindow.percentHeight = 99;
    windows.add(&bannerWindow);
    display.setBannerLabel(&bannerLabel);
    view.addOverlay(&windows, &windows, CanvasDrawingOverlay::FOREGROUND, true);
    std::unique_ptr<ClassBrowser> browser =
        makeSimulatorBrowser(simulator, colorConsole ? DocFormat::ANSI : DocFormat::PLAIN);
    CommandLineInterface cli;
    cli.vm = &simulator.getVM();
    cli.code.setParent(&simulator.getUserCode());
    cli.code.name = "Command line interface";
    cli.code.description = "Command line objects are available in \"zylos\" and \"vandor\".";
    cli.code.addObject(&display.param);
    cli.code.addObject(&WindowObject::getStaticParam());
    cli.code.addObject(&CreatureChartsManager::getStaticParam());
    cli.code.addObject(&SimStatsChartsManager::getStaticParam());
    cli.code.addObject(&camera.getParam());
    cli.code.addObject(&DynaChart::getStaticParam());
    cli.code.addObject(&DynaChart2D::getStaticParam());
    cli.code.addObject(&selection.getParam());
    cli.code.addObject(&NeuroDiagram::getStaticParam());
    cli.code.addObject(&imageExport.getParam());
    cli.code.addObject(&scene.scriptObject());
    cli.code.addObject(&style.getList());
    cli.code.addObject(&browser->getParam());
    ShowManager shows(simulator, &cli.code, simulator.getVM());
    selection.changedCallbacks.add(new FunctionCallbackNode([](void*, intptr_t) { selectionChanged = true; }, nullptr));
    cli.code.addObject(&shows.getManagerList());
    cli.code.addObject(&shows.getShowProperties());
    VandorShowHooks showHooks(display, shows, simulator, camera, &styleLink);
    cli.prompt = colorConsole ? "\033[1;7m>\033[0m " : "> ";
    SString ini;
    loadSString(options.iniFile.c_str(), ini, "ZylosVandor");
    cli.code.setSource(SString("@file ") + options.iniFile + "\n@line 1\n" + ini);
    display.setSimsteps(0);
    display.setDesiredsimspeed(0);
    display.minfps = 5;
    display.maxfps = 30;
    cli.callInit("ZylosVandor", options.iniFile);
    cli.output.printPending(true);

    PropertyWindow showWindow("Select a show", &windows), styleWindow("Set visual style", &windows);
    showWindow.setObject(&shows.getShowObject(), &shows.getManagerList());
    styleWindow.setObject(styleLink.getStyleParam(), styleLink.getStyleNotifier());
    VandorMainMenu menu(windows, shows, showWindow, styleWindow);
    WorldUserInput worldInput(simulator, view.getProjection(), selection, &camera, std::make_unique<Manipulator>());
    UserEvents userEvents(&simulator.getVM(), &shows.getShowCode(), &view.getProjection());
    userEvents.next = &worldInput;
    userEvents.shows = &shows;
    // After the widgets; the user events decide themselves what reaches the world input.
    view.addOverlay(nullptr, &userEvents, CanvasDrawingOverlay::FOREGROUND, false);
    VandorEventPopup eventPopup(&view, &userEvents, &windows);

    show = {&simulator, &display, &cli, &shows, &camera, nullptr, &windows, options.quiet};
    show.showWindow = &showWindow;
    show.styleWindow = &styleWindow;
    bool quit = false;
    // Counts what the commands report: with -q an error is the exit status.
    LoggerToMemory reported(LOGGER_PASSTHROUGH | LOGGER_ENABLE);
    for (int i = 1; i < argc && !quit; i++) {
      const char* arg = argv[i];
      if (arg[0] != '-')
        runLine(cli, arg);
      else if (arg[1] == 'f')
        runFile(cli, arg + 2);
      else if (std::strcmp(arg, "-q") == 0)
        quit = display.quitRequested = true;
    }
    reported.disable();
    if (quit && reported.getErrorCount() > 0) status = 1;
    if (!quit) {
      GLUTCanvas canvas(&view);
      show.canvas = &canvas;
      canvas.mouseHandler = &eventPopup;
      display.setRateSource(&canvas);
      canvas.init(argc, argv, title.c_str());
      display.setAfterStepHook([&shows] { runHookIfDefined(shows, ShowManager::ON_SIM_STEP); });
      canvas.setIdle(idleStep);
      canvas.resizeListeners.add(new FunctionCallbackNode(windowResized, nullptr));
      showHooks.showStarted();
      // The first frame shows the world from above, not the camera's start looking along the ground.
      camera.restoreNow();
      display.started = true;
      if (options.fullScreen) canvas.setFullScreen();
      struct sigaction action = {};
      action.sa_handler = consoleSignal;
      // A console read goes on after the handler instead of failing as if the input had ended.
      action.sa_flags = SA_RESTART;
      sigemptyset(&action.sa_mask);
      sigaction(SIGINT, &action, nullptr);
      canvas.run();
      std::signal(SIGINT, SIG_DFL);
      if (!options.quiet) std::puts("Shell closed.");
      display.setRateSource(nullptr);
      display.setAfterStepHook(nullptr);
    }
    show = {};
    display.setBannerLabel(nullptr);
    simulator.runningInterface = nullptr;
    display.setLogContainer(nullptr);
    cli.code.setParent(nullptr);
    simulator.getGlobalCode().removeObject(&exporter.getParam());
    Simulator::setCurrent(nullptr);
  }
  return status;
}

bool quitAfterFrame = false;
void quitAfterFirstFrame() {
  static bool framed = false;
  if (framed) endProgram();
  framed = true;
}

int runGenotypeViewer(int argc, char** argv, VandorOptions options, const std::string& title) {
  PreconfiguredGenetics genetics;
  GenotypeViewer viewer(options.styleName);
  GLUTCanvas canvas(&viewer.getView());
  SString genotype = options.genotype;
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "-q") == 0) {
      quitAfterFrame = true;
    } else if (arg[0] == '-' && arg[1] == 'v' && std::strchr(arg + 2, '=')) {
      const char* text = arg + 2;
      const int nameLength = int(std::strchr(text, '=') - text);
      if (nameLength == 0)
        std::printf("invalid parameter description (%s)\n", text);
      else if (!viewer.setParameter(text, nameLength))
        std::printf("unknown parameter name (%s)\n", text);
    } else if (arg[0] != '-' && genotype.len() == 0) {
      genotype = arg;
    }
  }
  if (genotype.len() == 0) genotype = "X(X,X(X,,),)";
  if (genotype == "-") {
    genotype = "";
    std::puts("Reading from standard input...");
    std::puts("Enter genotype and press Control-Z:");
    std::fflush(stdout);
    loadSStringFromVirtFILE(VirtFILE::getVstdin(), genotype, true);
  }
  Geno geno(genotype.c_str());
  if (!geno.isValid()) {
    std::puts("\n*** The genotype is invalid. ***");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    return 1;
  }
  canvas.init(argc, argv, title.c_str());
  viewer.show(geno);
  canvas.mouseHandler = &viewer.getMouse();
  canvas.resizeListeners.add(new FunctionCallbackNode(
      [](void* v, intptr_t size) {
        const int* wh = reinterpret_cast<const int*>(size);
        static_cast<GenotypeViewer*>(v)->resized(wh[0], wh[1]);
      },
      &viewer));
  if (options.fullScreen) canvas.setFullScreen();
  if (quitAfterFrame) canvas.setIdle(quitAfterFirstFrame);
  canvas.run();
  viewer.hide();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platformInit();
  enableFPExceptions();
  std::setlocale(LC_ALL, "C");
  AppFilesystem directories;
  directories.parseOptions(argc, argv);
  directories.setup();
  initStdioVirtualFiles();
  const std::string product = "Zylotica Vandor";
  setConsoleTitle(("Console – " + product).c_str());
  const std::string title = product + " " + Simulator::VERSION_STRING;

  VandorOptions options;
  switch (options.scan(argc, argv)) {
    case VandorOptions::Outcome::HELP:
      std::fputs(vandorHelpText(directories.getOptionsHelp()).c_str(), stdout);
      return 0;
    case VandorOptions::Outcome::VERSION:
      std::printf("Zylotica Vandor %s\n", Simulator::VERSION_STRING);
      return 0;
    case VandorOptions::Outcome::RUN: break;
  }
  LoggerToStdout logger(LOGGER_ENABLE);
  if (!options.quiet) {
    std::printf("Zylotica Vandor %s\n", Simulator::VERSION_STRING);
    printFeatures();
    std::printf("The classic viewer of evolving creatures.\n\n");
  }
  const int status = options.genotypeViewer ? runGenotypeViewer(argc, argv, options, title)
                                            : runShowMode(argc, argv, options, title);
  std::fflush(nullptr);
  directories.restore();
  return status;
}
