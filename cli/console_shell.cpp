// cli/console_shell.cpp - the terminal side of zylos: feeding lines to the console interface, the shells, SIGINT.
#include "cli/console_shell.h"

#include "cli/command_line_interface.h"
#include "foundation/text/sstring.h"
#include "foundation/files/stdio_file.h"
#include "sim/simulator.h"
#include <atomic>
#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

CommandLineInterface* consoleCLI = nullptr;
// Read by the interrupt handler, so lock-free.
std::atomic<Simulator*> consoleSimulator{nullptr};
static_assert(std::atomic<Simulator*>::is_always_lock_free);
static_assert(std::atomic<int32_t>::is_always_lock_free);

// Standard input and its terminal settings before the switch.
bool setRawTerminal(termios& saved) {
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    perror("tcgetattr");
    return false;
  }
  termios raw = saved;
  raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO);  // keyboard signals stay on
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    perror("tcsetattr");
    return false;
  }
  return true;
}

}  // namespace

void setConsole(CommandLineInterface* cli, Simulator* simulator) {
  consoleCLI = cli;
  consoleSimulator.store(simulator);
}

void runConsoleInput() {
  if (!consoleCLI)
    return;
  Simulator* simulator = consoleSimulator.load();
  int32_t wasActive = 0;
  // The slave threads run only while a command does.
  if (simulator) {
    wasActive = simulator->userCommandActive;
    simulator->userCommandActive = 1;
    simulator->setPaused(false);
  }
  consoleCLI->processInput();
  if (simulator) {
    simulator->setPaused(true);
    simulator->userCommandActive = wasActive;
  }
  consoleCLI->output.printPending(false);
}

void runConsoleText(const char* text, int length, bool split) {
  if (!consoleCLI)
    return;
  if (split) {
    consoleCLI->input.append(text, length);
    consoleCLI->input.closeLine();
  } else {
    consoleCLI->input.appendLine(text, length);
  }
  runConsoleInput();
}

void runStdinShell() {
  if (!consoleCLI)
    return;
  StdioFILEDontClose in(stdin);
  SString line;
  while (!consoleCLI->quitRequested()) {
    if (!consoleCLI->quiet) {
      fputs(consoleCLI->prompt.c_str(), stdout);
      fflush(stdout);
    }
    while (consoleCLI->input.lineCount() == 0) {
      if (!loadSStringLine(&in, line)) {
        consoleCLI->input.flushPartialLine();
        consoleCLI->quitFlag = 1;
        break;
      }
      consoleCLI->input.appendLine(line.c_str(), line.len());
    }
    runConsoleInput();
  }
}

bool lineEditor() {
  termios saved;
  if (!setRawTerminal(saved)) {
    printf("setrawterm() failed - can't use extended shell\n");
    fflush(stdout);
    return false;
  }
  // Cursor editing, history and completion are not here yet: give the
  // terminal back and let the plain shell read the lines.
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return false;
}

void onInterrupt(int signal) {
  Simulator* simulator = consoleSimulator.load();
  if (simulator && simulator->requestStop(false))
    return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void installInterruptHandler() { std::signal(SIGINT, onInterrupt); }
