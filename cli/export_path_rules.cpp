// cli/export_path_rules.cpp - the export paths a script may set.
#include "cli/export_path_rules.h"

#include "foundation/files/path_utils.h"
#include "foundation/log/log.h"
#include "sim/simulator/simulator.h"
#include <string_view>

namespace {

// Accepts or refuses a directory or file name pattern for an export: a running user command
// outside a step passes at once, anything else must satisfy the check on the text itself. A
// refusal is logged and returned as false, so the caller must then keep its old setting.
bool fromUser(const Simulator* simulator) {
  return simulator && simulator->userCommandActive && !simulator->inStep;
}

std::string_view view(const SString& text) { return std::string_view(text.c_str(), size_t(text.len())); }

}  // namespace

bool exportDirectoryAllowed(const Simulator* simulator, const SString& directory, const char* className) {
  // A null simulator counts as not from the user, so the text check alone decides then.
  if (fromUser(simulator) || staysInside(view(directory))) return true;
  logPrintf(className, "setOutputDirectory", LOG_ERROR,
            "Output directory '%s' not allowed in script: an absolute name or '..' leads outside the program's "
            "directories",
            directory.c_str());
  return false;
}

bool exportPatternAllowed(const Simulator* simulator, const SString& pattern, const char* className) {
  if (fromUser(simulator) || isPlainFileName(view(pattern))) return true;
  logPrintf(className, "setFileNamePattern", LOG_ERROR,
            "File name pattern '%s' not allowed in script: a name without directories is expected", pattern.c_str());
  return false;
}
