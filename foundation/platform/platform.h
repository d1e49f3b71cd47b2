// foundation/platform/platform.h - process start-up hooks, floating-point traps, console and machine queries.
#pragma once

#include <string>

// First call of main; nothing to do on this platform.
void platformInit();
// Clears a pending divide-by-zero flag and traps division by zero (SIGFPE);
// the other floating-point exceptions stay untrapped.
void enableFPExceptions();
// Stops trapping division by zero, for code that must divide by zero.
void disableFPExceptions();
// Console set-up after the locale has been set to "C"; nothing to do on this platform.
void initConsole();

// Whether standard output (descriptor 1) is a terminal; asked once per process.
bool isTerminal();
// Writes the terminal title escape to standard output, only when it is a terminal.
void setConsoleTitle(const char* title);

bool changeDirectory(const char* path);
// Empty when the current directory cannot be determined.
std::string getCurrentDirectory();
// Processors online, at least 1.
int getProcessorCount();
