// script/callee_arguments_internal.h - the argument counts that the callees of a translation declare.
//
// A call binds its arguments from the left: the translator compares the
// count written with the count its callee declares wherever it knows the
// callee, a procedure of a fixed object from the row in its property table,
// a function of the text being translated from its definition. A call may
// come before that definition, and the parser writes each call as it meets
// it, so the definitions are found by reading the text's tokens once before
// the parse.
#pragma once

#include <map>
#include <string>

class ParamInterface;
class VMCode;

// The counts of the procedures with this id (several rows may share one):
// fewest = -1 when a row with the id is no procedure or declares no list.
struct ArgumentRange {
  int fewest = -1;
  int most = -1;
};
ArgumentRange procedureArguments(ParamInterface* object, const char* id);

// Name -> parameter count of each "function name[, name...](parameters)" of
// text, the first definition of a name counting; code tells object names
// from identifiers, as in the parse.
std::map<std::string, int> scanFunctionParameters(const std::string& text, VMCode* code);
