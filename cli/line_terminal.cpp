// cli/line_terminal.cpp - StdioTerminal, standard input and output as a LineEditor's terminal.
#include "cli/line_terminal.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

int StdioTerminal::readByte() {
  unsigned char byte;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1)
      return byte;
    // An interrupt that only stopped the simulation leaves the reading to go on.
    if (n < 0 && errno == EINTR)
      continue;
    return -1;
  }
}

void StdioTerminal::write(const char* text, int length) {
  fwrite(text, 1, (size_t)length, stdout);
  fflush(stdout);
}
