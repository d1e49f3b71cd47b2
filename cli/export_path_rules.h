// cli/export_path_rules.h - where a script may make an export write its files.
//
// The user's own commands may name any place; a script (or anything run
// during a step) only a directory inside the program's directories and a
// pattern without directories. A refusal is logged for className.
#pragma once

#include "foundation/text/sstring.h"

class Simulator;

bool exportDirectoryAllowed(const Simulator* simulator, const SString& directory, const char* className);
bool exportPatternAllowed(const Simulator* simulator, const SString& pattern, const char* className);
