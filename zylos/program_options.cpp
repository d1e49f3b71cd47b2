// zylos/program_options.cpp - ProgramOptions, the command-line options of zylos and their help text.
#include "zylos/program_options.h"

#include "zylos/zylos_banner.h"
#include "foundation/files/app_filesystem.h"
#include "foundation/log/log.h"
#include "sim/simulator/simulator.h"
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const helpText =
    " -fFILENAME: execute file contents\n"
    " -s: don't use extended shell (disabling history and tab-completion)\n"
    " -c: disable color console\n"
    " -C: disable changing console title\n"
    " -e: no standard error handler (like the server)\n"
    " -n: network server (-N special mode: quit after all clients disconnect)\n"
    " -pNNN: alternative network port NNN (implies -n)\n"
    " -lADDRESS: network server address (default is 127.0.0.1, only this machine; -l0.0.0.0 means every address)\n"
    " -iFILENAME: use alternative initialization file (default is 'zylos.ini' in normal mode, 'net.ini' in "
    "server mode)\n"
    " -V: show version\n"
    " -Q: quiet mode\n"
    " -q: quit";

}  // namespace

void ProgramOptions::printHelp(AppFilesystem& directories) {
  printf("Zylotica command line parameters:\n anystring: pass to the interpreter\n");
  printf("%s", directories.getOptionsHelp().c_str());
  printf("%s\n", helpText);
}

void ProgramOptions::printVersion() { printf("%s%s\n", getBannerTitle().c_str(), Simulator::VERSION_STRING); }

bool ProgramOptions::scan(int argc, char** argv, AppFilesystem& directories) {
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (arg[0] != '-')
      continue;
    if (arg[1] == 'h' || arg[1] == '?' || strncmp(arg, "--h", 3) == 0) {
      printHelp(directories);
      return false;
    }
    const char* value = arg + 2;
    switch (arg[1]) {
      case 'V':
        printVersion();
        return false;
      case 'Q':
        quietMode = 1;
        break;
      case 'c':
        colorConsole = 0;
        break;
      case 'C':
        consoleTitle = false;
        break;
      case 'e':
        stdoutLogger = false;
        break;
      case 's':
        extendedShell = 0;
        break;
      case 'n':
        serverMode = SERVER;
        iniFileName = "net.ini";
        break;
      case 'N':
        serverMode = SERVER_UNTIL_LAST_CLIENT;
        iniFileName = "net.ini";
        break;
      case 'p': {
        // A value that is not a number, or out of range, leaves the port alone.
        long port = strtol(value, nullptr, 10);
        if (port != 0 && port >= INT_MIN && port <= INT_MAX)
          serverPort = (int)port;
        if (serverMode != SERVER_UNTIL_LAST_CLIENT)
          serverMode = SERVER;
        iniFileName = "net.ini";
        break;
      }
      case 'l':
        listenAddress = value;
        break;
      case 'i':
        iniFileName = value;
        break;
      default:
        break;
    }
  }
  return true;
}
