// script/callee_arguments_internal.h - the parameter counts of the functions that a ZyloScript text defines.
//
// A call binds its arguments from the left: the translator compares the
// count written with the count its callee declares wherever it knows the
// callee, a procedure of a fixed object from the row in its property table
// (procedure_signature.h), a function of the text being translated from its
// definition. A call may come before that definition, and the parser writes
// each call as it meets it, so the definitions are found by reading the
// text's tokens once before the parse.
#pragma once

#include "foundation/text/sstring.h"
#include <map>
#include <string>

class VMCode;

// The warning of a call of a script function with more arguments than it
// declares, at compile time or when the call runs.
SString droppedArgumentsWarning(const char* function, int declared, int given);

// Name -> parameter count of each "function name[, name...](parameters)" of
// text, the first definition of a name counting; code tells object names
// from identifiers, as in the parse.
std::map<std::string, int> scanFunctionParameters(const std::string& text, VMCode* code);
