// zylos/zylos_startup.h - runZylos, the whole run of the zylos program from its arguments to its exit status.
//
// Start-up: traps and locale, directories (-d, -D), options, console logger,
// banner, ODE, the Simulator and its init; then the initialization script
// (which must exist), its init(), the arguments as command lines (-f files,
// -q stops), and the shell until the end of standard input; in server mode
// the arguments, then the network server's loop.
#pragma once

// 0, or 1 when the initialization script does not exist or the server cannot listen.
int runZylos(int argc, char** argv);
