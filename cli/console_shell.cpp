// cli/console_shell.cpp - the terminal side of zylos: feeding lines to the console interface, the shells, SIGINT.
#include "cli/console_shell.h"

#include "cli/command_line_interface.h"
#include "cli/line_editor.h"
#include "cli/line_history.h"
#include "cli/line_terminal.h"
#include "cli/process_hooks.h"
#include "cli/tab_completion.h"
#include "foundation/log/log.h"
#include "foundation/text/sstring.h"
#include "foundation/files/stdio_file.h"
#include "sim/simulator/simulator.h"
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

// Standard input's terminal settings before the line editor switched them;
// the interrupt handler puts them back too, so the flag is lock-free.
termios savedTerminal;
std::atomic<bool> terminalSwitched{false};
static_assert(std::atomic<bool>::is_always_lock_free);

bool setRawTerminal() {
  if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) {
    perror("tcgetattr");
    return false;
  }
  termios raw = savedTerminal;
  raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO);  // keyboard signals stay on
  terminalSwitched.store(true);  // first, so an interrupt during the switch still restores
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    terminalSwitched.store(false);
    perror("tcsetattr");
    return false;
  }
  return true;
}

// Async-signal-safe.
void restoreTerminal() {
  if (terminalSwitched.exchange(false))
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
}

bool isConsoleOpen() { return consoleCLI && !consoleCLI->quitRequested(); }

// Lives as long as the program, so a second editor run recalls the first's lines.
LineHistory& shellHistory() {
  static LineHistory history;
  return history;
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
      logFlush();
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

void onTabCompletion(const SString& word, std::vector<SString>& candidates) {
  completeFileName(word, candidates);
  if (Simulator* simulator = consoleSimulator.load())
    completeCodeName(word, simulator->getGlobalCode(), candidates);
}

bool lineEditor() {
  if (!setRawTerminal()) {
    printf("setrawterm() failed - can't use extended shell\n");
    fflush(stdout);
    return false;
  }
  printf("[extended shell activated - cursor editing, history, tab-completion]\n");
  fflush(stdout);
  StdioTerminal terminal;
  LineEditor editor(terminal, shellHistory());
  editor.setCompletion(onTabCompletion);
  SString line;
  while (isConsoleOpen()) {
    logFlush();
    if (!editor.readLine(consoleCLI->prompt, line))
      break;
    shellHistory().add(line);
    runConsoleText(line.c_str(), line.len(), true);
  }
  printf("EOF\n");
  fflush(stdout);
  restoreTerminal();
  return true;
}

void onInterrupt(int signal) {
  Simulator* simulator = consoleSimulator.load();
  if (simulator && simulator->requestStop(false))
    return;
  restoreTerminal();  // the program ends: never leave the terminal without echo
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void installInterruptHandler() { std::signal(SIGINT, onInterrupt); }
