// zylos/server_script_object.cpp - the script object Server: one setting, "simulation running", kept for the scripts.
#include "zylos/server_script_object.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include <cstdint>

namespace {

struct ServerSettings {
  int32_t simulation = 0;
};

ServerSettings settings;

constexpr ParamEntry serverTable[] = {
    {"Server", 1, 1, "Server", nullptr, 0, nullptr, nullptr, nullptr},
    {"simulation", 0, 0, "simulation running", "d 0 1", offsetof(ServerSettings, simulation), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(serverTable));

}  // namespace

Param& getServerScriptObject() {
  static Param param(serverTable, &settings);
  return param;
}
