// zylos/program_options.h - ProgramOptions, the command-line options of zylos and their help text.
//
// An option is "-" and one letter, its value the rest of the argument. The
// scan looks at every argument before anything is built; arguments that are
// not options (and -f, -q, -d, -D, unknown letters) are left to others.
#pragma once

#include "foundation/text/sstring.h"

class AppFilesystem;

struct ProgramOptions {
  enum ServerMode { CONSOLE = 0, SERVER = 1, SERVER_UNTIL_LAST_CLIENT = 2 };
  static constexpr int DEFAULT_PORT = 9009;

  int quietMode = 0;      // -Q
  int extendedShell = 1;  // -s clears
  int serverMode = CONSOLE;
  int serverPort = DEFAULT_PORT;  // as given; the server uses only a positive one
  // -l: any client may run any script, so by default only this machine can connect.
  SString listenAddress{"127.0.0.1"};
  SString iniFileName{"zylos.ini"};  // empty: no initialization script
  bool stdoutLogger = true;   // -e clears
  bool consoleTitle = true;   // -C clears

  // Applies the options in argument order; -c clears colorConsole (log.h).
  // -h/-?/--h print the help and -V the version line, and then the scan
  // returns false: the program ends with status 0.
  bool scan(int argc, char** argv, AppFilesystem& directories);

  static void printHelp(AppFilesystem& directories);
  static void printVersion();
};
