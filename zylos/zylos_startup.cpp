// zylos/zylos_startup.cpp - runZylos, the whole run of the zylos program from its arguments to its exit status.
#include "zylos/zylos_startup.h"

#include "cli/cli_event_receiver.h"
#include "cli/command_line_interface.h"
#include "cli/console_shell.h"
#include "cli/logger_to_event_source.h"
#include "cli/pov_export.h"
#include "cli/process_hooks.h"
#include "zylos/process_hooks.h"
#include "zylos/program_options.h"
#include "cli/row_format.h"
#include "cli/simulator_browser.h"
#include "zylos/server_script_object.h"
#include "zylos/server_logger.h"
#include "zylos/server_shell.h"
#include "cli/status_summary.h"
#include "zylos/zylo_server.h"
#include "zylos/zylos_banner.h"
#include "zylos/zylos_client.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/param/feature_string.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_stdout.h"
#include "foundation/platform/platform.h"
#include "foundation/process_hooks.h"
#include "foundation/files/stdio_file.h"
#include "foundation/files/virt_file_system.h"
#include "sim/camera/creature_selection.h"
#include "sim/camera/creatures_camera.h"
#include "sim/energy/energy_particles.h"
#include "sim/events/event.h"
#include "sim/events/event_payloads.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/simulator/simulator.h"
#include "sim/events/simulator_events.h"
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The creatures that the program's camera follows; it outlives every Simulator.
CreatureSelection globalSelection;

void printBanner() {
  ProgramOptions::printVersion();
  printFeatures();
  printf("%s", getBannerWelcome().c_str());
  fflush(stdout);
}

// The whole file through the application file system; a file that cannot be
// read is reported (under "Zylos") and gives false.
bool readScriptFile(const char* name, SString& text) { return loadSString(name, text, "Zylos"); }

using TextRunner = void (*)(const char* text, int length, bool split);

// Runs the arguments that are command lines and -f files; false when -q stopped them.
bool runArguments(int argc, char** argv, TextRunner runText) {
  // Arguments run strictly from left to right, so a later one sees what the earlier ones changed.
  // Options other than -f and -q are passed over here without a message.
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    // An empty argument also lands here, because its first character is the terminating zero, and
    // runs as an empty command line.
    if (arg[0] != '-') {
      runText(arg, -1, false);
    } else if (arg[1] == 'f') {
      // The file name is joined to the option: -fstart.txt reads start.txt. A file that cannot be
      // read is skipped and the loop goes on with the next argument.
      SString text;
      if (readScriptFile(arg + 2, text))
        runText(text.c_str(), text.len(), true);
    } else if (arg[1] == 'q') {
      // Only the letter after the dash is compared. With the arguments a -q b, a runs and b does
      // not.
      return false;
    }
  }
  return true;
}

// The terminal title: the status line, about once a second while the simulation steps, and at start and stop.
// title: the SString that opens the line.
void updateConsoleTitle(void* title, intptr_t simulator) {
  // The callback gets its two values untyped: the title as the user data given at registration,
  // and the simulator as an integer that holds its address.
  std::array<SString, 4> summary = statusSummary(*reinterpret_cast<Simulator*>(simulator), true, false,
                                                 static_cast<const SString*>(title)->c_str());
  setConsoleTitle(summary[3].c_str());
}

int runConsole(Simulator& simulator, const ProgramOptions& options, int argc, char** argv,
               LoggerToEventSource& messages) {
  std::unique_ptr<ClassBrowser> browser =
      makeSimulatorBrowser(simulator, colorConsole ? DocFormat::ANSI : DocFormat::PLAIN);
  RowFormat rowFormat;
  rowFormat.vm = &simulator.getVM();
  CommandLineInterface cli;
  cli.vm = &simulator.getVM();
  cli.code.setParent(&simulator.getUserCode());
  EventSource simrun(ValueChangePayload::getParamTable());  // nothing sends on it in the console
  // The receiver writes into cli.output, so it is declared after cli and destroyed before it.
  CLIEventReceiver receiver(cli.output);
  SimulatorEvents events(&simulator, &messages.getSource(), &simrun);
  cli.code.addObject(&browser->getParam());
  cli.code.addObject(&rowFormat.getParam());
  cli.code.addObject(&getServerScriptObject());
  cli.code.addObject(&events.getScriptView());
  cli.code.addObject(&Event::getStaticParam());
  cli.code.addObject(&receiver.getScriptView());
  cli.prompt = colorConsole ? "\033[1;7m>\033[0m " : "> ";
  cli.quiet = options.quietMode;
  if (options.iniFileName.len() > 0) {
    SString text;
    if (readScriptFile(options.iniFileName.c_str(), text))
      cli.code.setSource(SString("@file ") + options.iniFileName + "\n@line 1\n" + text);
  }
  // The objects and the source are in place before this call, so that the script's init can use
  // them.
  cli.callInit("Zylos", options.iniFileName);
  // runConsoleText has no parameter for the interface, so the console must be registered before
  // the arguments run.
  setConsole(&cli, &simulator);
  cli.output.printPending(false);
  installInterruptHandler();

  if (runArguments(argc, argv, runConsoleText)) {
    // The line editor is tried only with the extended shell option; when it returns false, the
    // plain shell reads standard input instead.
    if (!options.extendedShell || !lineEditor())
      runStdinShell();
    if (!options.quietMode)
      printf("Shell closed.\n");
  }

  cli.output.printPending(true);
  cli.code.removeObject(&browser->getParam());
  // Registration ends while cli still exists, so that no pointer to this local object stays behind
  // after the return.
  setConsole(nullptr, nullptr);
  cli.code.removeObject(&receiver.getScriptView());
  cli.code.removeObject(&Event::getStaticParam());
  cli.code.removeObject(&events.getScriptView());
  cli.code.setParent(nullptr);
  return 0;
}

// 0, or 1 when the server cannot listen.
int runServer(Simulator& simulator, const ProgramOptions& options, int argc, char** argv) {
  ZyloServer server(simulator, options.iniFileName);
  server.endAfterLastClient = options.serverMode == ProgramOptions::SERVER_UNTIL_LAST_CLIENT;
  // Set before the arguments run, so that a command line which starts the simulation already
  // reaches the server's simulationStarted.
  simulator.runningInterface = &server;
  ServerLogger clientMessages(server);
  int status = 0;
  // On failure neither the arguments nor the loop run, and the function still passes through the
  // reset of runningInterface below.
  if (server.listen(options.serverPort, options.listenAddress.c_str()) != 0) {
    status = 1;
  } else {
    printf("Zylotica server %s listening on port %d\n", Simulator::VERSION_STRING, server.getPort());
    fflush(stdout);
    ZylosClient localClient(server, -1);
    // The constructor has already run the initialization script's init, so its complete output
    // lines are printed here, ahead of those of the arguments.
    localClient.output.printPending(false);
    setLocalClient(&localClient);
    // The arguments finish before the server's loop starts. When -q stops them the loop is skipped
    // and the status stays 0, although the port was already opened.
    bool serve = runArguments(argc, argv, runServerText);
    setLocalClient(nullptr);
    if (serve)
      server.run();
  }
  // The server is a local object and the simulator outlives it, so the pointer is cleared on both
  // paths before the server is destroyed.
  simulator.runningInterface = nullptr;
  return status;
}

}  // namespace

int runZylos(int argc, char** argv) {
  platformInit();
  enableFPExceptions();
  setlocale(LC_ALL, "C");
  initConsole();
  initStdioVirtualFiles();
  LoggerToEventSource messages;

  AppFilesystem directories;
  directories.parseOptions(argc, argv);
  colorConsole = isTerminal() ? 1 : 0;
  ProgramOptions options;
  // A false result ends the program with status 0 before a simulator is created.
  if (!options.scan(argc, argv, directories))
    return 0;
  // Declared at function level so that the logger, when the option asks for one, stays attached
  // until the return, also while the simulator is destroyed.
  std::unique_ptr<LoggerToStdout> stdoutLogger;
  if (options.stdoutLogger)
    stdoutLogger = std::make_unique<LoggerToStdout>(LOGGER_ENABLE | LOGGER_PASSTHROUGH);
  directories.setup();

  PhysicsEngineFactory::installConfigurationCheck();
  if (!options.quietMode)
    printBanner();

  // The server's port is known now: listening takes a positive port, else keeps the default.
  SString title("Zylotica");
  if (options.serverMode != ProgramOptions::CONSOLE)
    title += SString(" server:") + SString::valueOf(options.serverPort > 0 ? options.serverPort : Server::DEFAULT_PORT);
  int status = 0;
  {
    std::unique_ptr<CreaturesCamera> camera;  // deleted after the Simulator
    Simulator simulator;
    Simulator::setCurrent(&simulator);
    // The callback keeps the address of title, which is declared outside this block and so
    // outlives the simulator that calls it.
    if (options.consoleTitle) simulator.statusCallbacks.add(new FunctionCallbackNode(updateConsoleTitle, &title));
    // With nothing selected the camera keeps its last target instead of the world.
    camera = std::make_unique<CreaturesCamera>(&globalSelection, &simulator.getWorld());
    camera->cam_world = 0;
    POVExport exporter;
    exporter.setStepCallbacks(&simulator.stepCallbacks);
    exporter.setCamera(camera.get());
    exporter.setSimulator(&simulator);
    simulator.getGlobalCode().addObject(&exporter.getParam());
    simulator.getGlobalCode().addObject(&simulator.getEnergyParticles().getParam());
    simulator.getGlobalCode().addObject(&globalSelection.getParam());
    simulator.getGlobalCode().addObject(&camera->getParam());
    // The exporter, particles, selection and camera objects join the global code first, so that
    // they are already there when init runs.
    simulator.init();
    // A missing script ends the run here with status 1. Later on, a failed read is only reported,
    // and the console or the client carries on without its script.
    if (options.iniFileName.len() > 0 && !Vfexists(options.iniFileName.c_str())) {
      printf("\"%s\" not found.\n", options.iniFileName.c_str());
      status = 1;
    } else if (options.serverMode != ProgramOptions::CONSOLE) {
      status = runServer(simulator, options, argc, argv);
    } else {
      status = runConsole(simulator, options, argc, argv, messages);
    }
    // Cleared before the block ends, because the current simulator is a local object that is
    // destroyed there.
    Simulator::setCurrent(nullptr);
  }
  // Placed after the block, so that text printed while the simulator is destroyed is written out
  // too.
  fflush(stdout);
  return status;
}
