// cli/process_hooks.h - the command-line layer's process-wide pointers and handlers: who sets each and when.
//
// zylos start-up (runZylos) sets them on the main thread before the first
// command line runs and puts back null before the objects they name go. The
// foundation's hooks that start-up fills are in foundation/process_hooks.h.
#pragma once

class CommandLineInterface;
class Simulator;

// The console interface and simulator that the console shell and the SIGINT
// handler talk to (cli/console_shell.h); both outlive the shell. Null detaches
// (the interrupt handler then ends the program). Console mode.
void setConsole(CommandLineInterface* cli, Simulator* simulator);
// Makes onInterrupt (cli/console_shell.h) the process's SIGINT handler; console mode.
void installInterruptHandler();

