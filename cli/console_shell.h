// cli/console_shell.h - the terminal side of zylos: feeding lines to the console interface, the shells, SIGINT.
//
// Everything runs on the main thread and talks to the console interface and
// simulator given to setConsole (cli/process_hooks.h). Between command lines
// the simulation is not stepped (a command line steps it itself,
// Simulator.step) and the slave simulators' threads are held at a step
// boundary.
#pragma once

#include <vector>

class SString;

// Queues the text on the console interface (split: cut into lines, the last
// one closed even when empty; otherwise as one line), runs it as a user
// command and prints the complete output lines.
void runConsoleText(const char* text, int length, bool split);
// Runs what waits in the console's input queue as a user command, then prints
// the complete output lines.
void runConsoleInput();

// Reads standard input line by line until its end (which also asks the
// console to quit) or until the console quits; prints the prompt unless quiet.
void runStdinShell();

// The line editor: switches standard input to raw input, then reads and runs
// lines (with history and completion of file and script names) while the
// console is open, up to the end of input; prints "EOF", gives the terminal
// its settings back and returns true. When the terminal cannot be switched it
// prints perror's "tcgetattr" and "setrawterm() failed - can't use extended
// shell" and returns false; the caller then runs the plain shell.
bool lineEditor();
// The line editor's completion: file names, then script object and member names.
void onTabCompletion(const SString& word, std::vector<SString>& candidates);

// SIGINT: the first interrupt asks a running simulation to stop; with nothing
// running (or a stop already pending) the default action ends the program,
// after the line editor's terminal settings are put back. Async-signal-safe.
// installInterruptHandler (cli/process_hooks.h) makes it the handler.
void onInterrupt(int signal);
