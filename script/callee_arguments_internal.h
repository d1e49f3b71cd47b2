// script/callee_arguments_internal.h - parameter counts of a text's functions, argument counts of its calls.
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
#include <set>
#include <string>

class VMCode;

// Line number (from 1) -> argument count of each call in a translated text
// whose callee only the machine knows: a function by name that the text does
// not define (functions, scanFunctionParameters') and a function reference in
// a stack cell. The counts are read from the lines written around a call: an
// empty result cell pushed before a call of no arguments, the cell of a
// reference, and the cleanup after one by name; the lines of asm blocks
// (asmLines) are left as written. The assembler puts the counts in the call
// words, the text staying as it is.
std::map<int, int> unboundCallCounts(const std::string& assembler, const std::map<std::string, int>& functions,
                                     const std::set<int>& asmLines);

// The warning of a call of a script function with more arguments than it
// declares, at compile time or when the call runs.
SString droppedArgumentsWarning(const char* function, int declared, int given);

// Name -> parameter count of each "function name[, name...](parameters)" of
// text, the first definition of a name counting; code tells object names
// from identifiers, as in the parse.
std::map<std::string, int> scanFunctionParameters(const std::string& text, VMCode* code);
