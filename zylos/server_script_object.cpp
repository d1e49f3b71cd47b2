// zylos/server_script_object.cpp - the script object Server: the time limit of client commands, and "simulation running".
#include "zylos/server_script_object.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include <cstdint>

namespace {

// The table below finds these fields by byte offset, so a change to a field's type must be matched
// in its type string there.
struct ServerSettings {
  int32_t simulation = 0;
  double cmdTimeLimit = 60;
};

ServerSettings settings;

// The 2 in the first row counts the property rows, and the null row ends the table. A new property
// needs its row before the null one and a higher count.
constexpr ParamEntry serverTable[] = {
    {"Server", 1, 2, "Server", nullptr, 0, nullptr, nullptr, nullptr},
    {"simulation", 0, 0, "simulation running", "d 0 1", offsetof(ServerSettings, simulation), nullptr, nullptr,
     nullptr},
    {"cmd_time_limit", 0, 0, "Client command time limit", "fi 0 1000000000 60", offsetof(ServerSettings, cmdTimeLimit),
     nullptr, nullptr, "seconds that one command line of a network client may run; 0: no limit"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(serverTable));

}  // namespace

Param& getServerScriptObject() {
  static Param param(serverTable, &settings);
  return param;
}

double getCommandTimeLimit() { return settings.cmdTimeLimit; }
