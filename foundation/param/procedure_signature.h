// foundation/param/procedure_signature.h - what a procedure row's type says about its arguments.
#pragma once

// Declared arguments of a procedure type "p[ ][result]([arguments])": the
// comma-separated items between the parentheses (0 for "()"); -1 when the
// type has no parentheses and so declares nothing (a bare "p").
int procedureArgumentCount(const char* type);
