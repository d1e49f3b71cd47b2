// tests/foundation/files/app_options.h - parseAppOptions, a command line of strings handed to an AppFilesystem.
#pragma once

#include "foundation/files/app_filesystem.h"
#include <string>
#include <vector>

// Parses args, the program name first, as app's command line.
inline void parseAppOptions(AppFilesystem& app, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  app.parseOptions(static_cast<int>(argv.size()), argv.data());
}
