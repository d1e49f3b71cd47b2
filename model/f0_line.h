// model/f0_line.h - the line kinds of the f0 text and how one line splits into kind and value.
#pragma once

#include "foundation/text/sstring.h"

// ORDER F0 LINE KINDS: the numbers are also Model::build's kind argument.
enum F0LineKind {
  F0_UNKNOWN = 0,
  F0_MODEL = 1,       // m:
  F0_PART = 2,        // p:
  F0_JOINT = 3,       // j:
  F0_NEURO = 4,       // n:
  F0_CONNECTION = 5,  // c:
  F0_CHECKPOINT = 6,  // checkpoint:
};

// The kind whose name (with its ':') starts text, or F0_UNKNOWN.
int getF0LineKind(const char* text);

// One line of f0 text, from `begin` to `end` (the '\n' or the text end).
// Returns false for a line to skip (empty, blanks only, or a '#' comment).
// Otherwise kind and value (after the ':', leading blanks removed) are set;
// a line without ':' has kind F0_UNKNOWN and an empty value.
bool splitF0Line(const SString& text, int begin, int end, int& kind, SString& value);
