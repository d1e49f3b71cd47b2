// foundation/param/procedure_signature.h - what a procedure row's type says about its arguments.
#pragma once

#include "foundation/text/sstring.h"

class ParamInterface;

// Declared arguments of a procedure type "p[ ][result]([arguments])": the
// comma-separated items between the parentheses (0 for "()"); -1 when the
// type has no parentheses and so declares nothing (a bare "p").
int procedureArgumentCount(const char* type);

// The counts of the procedures with this id (several rows may share one):
// fewest = -1 when there is none, or a row with the id is no procedure or
// declares no list.
struct ArgumentRange {
  int fewest = -1;
  int most = -1;
};
ArgumentRange procedureArguments(ParamInterface* object, const char* id);

// "Class.id() takes 2 arguments, 1 given" (or "2 to 3 arguments").
SString argumentMismatch(const char* className, const char* id, const ArgumentRange& declared, int given);
