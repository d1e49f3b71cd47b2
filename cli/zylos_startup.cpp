// cli/zylos_startup.cpp - runZylos, the whole run of the zylos program from its arguments to its exit status.
#include "cli/zylos_startup.h"

#include "cli/cli_event_receiver.h"
#include "cli/command_line_interface.h"
#include "cli/console_shell.h"
#include "cli/logger_to_event_source.h"
#include "cli/program_options.h"
#include "cli/row_format.h"
#include "cli/simulator_browser.h"
#include "cli/server_script_object.h"
#include "cli/status_summary.h"
#include "cli/zylos_banner.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/param/feature_string.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_stdout.h"
#include "foundation/platform/platform.h"
#include "foundation/files/stdio_file.h"
#include "foundation/files/virt_file_system.h"
#include "sim/event.h"
#include "sim/event_payloads.h"
#include "sim/simulator.h"
#include "sim/simulator_events.h"
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ode/ode.h>

namespace {

bool odeConfigurationCheck(const char* item) { return dCheckConfiguration(item) != 0; }

void printBanner() {
  ProgramOptions::printVersion();
  printFeatures();
  printf("%s", getBannerWelcome().c_str());
  fflush(stdout);
}

// The whole file through the application file system; a file that cannot be
// read is reported (under "Zylos") and gives false.
bool readScriptFile(const char* name, SString& text) { return loadSString(name, text, "Zylos"); }

// Runs the arguments that are command lines and -f files; false when -q stopped them.
bool runArguments(int argc, char** argv) {
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      runConsoleText(arg, -1, false);
    } else if (arg[1] == 'f') {
      SString text;
      if (readScriptFile(arg + 2, text))
        runConsoleText(text.c_str(), text.len(), true);
    } else if (arg[1] == 'q') {
      return false;
    }
  }
  return true;
}

// Calls init() of the console's own code (the initialization script) when it
// defines one. A script that does not compile would make every command line
// fail with it (they compile under it), so the console goes on without it.
void callInit(CommandLineInterface& cli, const SString& iniFileName) {
  if (cli.code.ensureCompiled() != VMCode::COMPILED) {
    logPrintf("Zylos", "init", LOG_WARN, "'%s' does not compile; the console goes on without it",
              iniFileName.c_str());
    cli.code.setSource(SString());
    return;
  }
  if (cli.code.findLabelIndex("init", 4) >= 0)
    cli.vm->invokeFunction(&cli.code, SString("init"));
}

// The terminal title: the status line, about once a second while the simulation steps, and at start and stop.
void updateConsoleTitle(void*, intptr_t simulator) {
  std::array<SString, 4> summary = statusSummary(*reinterpret_cast<Simulator*>(simulator), true, false, "Zylotica");
  setConsoleTitle(summary[3].c_str());
}

int runConsole(Simulator& simulator, const ProgramOptions& options, int argc, char** argv,
               LoggerToEventSource& messages) {
  std::unique_ptr<ClassBrowser> browser =
      makeSimulatorBrowser(simulator, colorConsole ? DocFormat::ANSI : DocFormat::PLAIN);
  RowFormat rowFormat;
  CommandLineInterface cli;
  cli.vm = &simulator.getVM();
  cli.code.setParent(&simulator.getUserCode());
  EventSource simrun(ValueChangePayload::getParamTable());  // nothing sends on it in the console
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
  callInit(cli, options.iniFileName);
  setConsole(&cli, &simulator);
  cli.output.printPending(false);
  installInterruptHandler();

  if (runArguments(argc, argv)) {
    if (!options.extendedShell || !lineEditor())
      runStdinShell();
    if (!options.quietMode)
      printf("Shell closed.\n");
  }

  cli.output.printPending(true);
  cli.code.removeObject(&browser->getParam());
  setConsole(nullptr, nullptr);
  cli.code.removeObject(&receiver.getScriptView());
  cli.code.removeObject(&Event::getStaticParam());
  cli.code.removeObject(&events.getScriptView());
  cli.code.setParent(nullptr);
  return 0;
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
  if (!options.scan(argc, argv, directories))
    return 0;
  std::unique_ptr<LoggerToStdout> stdoutLogger;
  if (options.stdoutLogger)
    stdoutLogger = std::make_unique<LoggerToStdout>(LOGGER_ENABLE | LOGGER_PASSTHROUGH);
  directories.setup();

  setPhysicsConfigurationCheck(odeConfigurationCheck);
  if (!options.quietMode)
    printBanner();
  dInitODE2(0);

  int status = 0;
  {
    Simulator simulator;
    Simulator::setCurrent(&simulator);
    if (options.consoleTitle) simulator.statusCallbacks.add(new FunctionCallbackNode(updateConsoleTitle, nullptr));
    simulator.init();
    if (options.iniFileName.len() > 0 && !Vfexists(options.iniFileName.c_str())) {
      printf("\"%s\" not found.\n", options.iniFileName.c_str());
      status = 1;
    } else if (options.serverMode != ProgramOptions::CONSOLE) {
      logPrintf("Zylos", "main", LOG_ERROR, "The network server is not part of this build");
      status = 1;
    } else {
      status = runConsole(simulator, options, argc, argv, messages);
    }
    Simulator::setCurrent(nullptr);
  }
  fflush(stdout);
  dCloseODE();
  return status;
}
