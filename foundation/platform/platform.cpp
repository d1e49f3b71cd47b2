// foundation/platform/platform.cpp - process start-up hooks, floating-point traps, console and machine queries.
#include "foundation/platform/platform.h"

#include <atomic>
#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

// Wraps floating-point, terminal and POSIX calls so that failures come back as plain values:
// false, an empty string or one processor. The trap switches touch divide-by-zero alone, and
// setConsoleTitle writes only after isTerminal has said yes.
void platformInit() {}

void enableFPExceptions() {
  feclearexcept(FE_DIVBYZERO);
  feenableexcept(FE_DIVBYZERO);
}

void disableFPExceptions() {
  fedisableexcept(FE_DIVBYZERO);
}

void initConsole() {}

bool isTerminal() {
  enum { NOT_ASKED, NO, YES };
  // Threads racing on the first call may each ask, but each stores its own complete answer, so
  // relaxed order is enough.
  static std::atomic<int> answer{NOT_ASKED};
  int known = answer.load(std::memory_order_relaxed);
  if (known == NOT_ASKED) {
    struct termios attributes;
    known = tcgetattr(1, &attributes) == 0 ? YES : NO;
    answer.store(known, std::memory_order_relaxed);
  }
  return known == YES;
}

void setConsoleTitle(const char* title) {
  if (!isTerminal()) return;
  printf("\033]0;%s\a", title ? title : "");
  fflush(stdout);
}

bool changeDirectory(const char* path) {
  return path && chdir(path) == 0;
}

std::string getCurrentDirectory() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) {
      buffer.resize(buffer.find('\0'));
      return buffer;
    }
    // Only a too-small buffer is retried: 256 bytes double up to 1048576, and failing at that size
    // gives up.
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

int getProcessorCount() {
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  return count >= 1 ? int(count) : 1;
}
