// foundation/platform/shell_commands.h - running the program's own fixed shell commands.
//
// Both functions hand their text to the shell. Callers pass fixed command
// lines and names only, never text that came from a user or a file.
#pragma once

#include <string>

// Everything the command wrote to its standard output, byte for byte; empty
// when the command cannot be started. The exit status is not looked at.
std::string getCommandOutput(const char* command);
// Whether "which <name>" succeeds; name is quoted as one shell word. The answer
// is kept per name for the whole process. On the first negative answer for a
// name, warning and a line feed go to standard error.
bool isCommandAvailable(const char* name, const char* warning);
